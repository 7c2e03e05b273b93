#include "scambioprom.h"

#include "attesa.h"
#include "blocchi.h"
#include "catalogo.h"
#include "codecs.h"
#include "globali.h"
#include "promemoria.h"

#include <algorithm>
#include <utility>

namespace {

const QString TipoProm = QStringLiteral("vcs");
constexpr int VocePromemoria = 875;
constexpr int VocePosizione = 808;
constexpr int VoceCambiata = 809;
constexpr int VoceNonMostrata = 811;

::Promemoria& Slot(int posizione)
{
    return Telefono.Promemoria[static_cast<size_t>(posizione)];
}

// Sends the text and, once the phone closed the entry with its bare OK, takes back what the
// phone stored. An empty read-back means the phone did not keep the entry. A text that lost
// letters to its lines' charsets goes only once the user was told of them.
bool ScriviTesto(int posizione, const QString& vcal, const QString& perse, bool lettereAccettate)
{
    if (!perse.isEmpty() && !lettereAccettate)
        return false;
    QString ultima;
    if (!ScriviOggetto(TipoProm, posizione, CodificaWindows1252(vcal), {}, &ultima)
        || !EOKNudo(ultima))
        return false;
    QString letto;
    if (LeggiProm(posizione, letto) != Lettura::Presente)
        return false;
    Slot(posizione) = PromDaTelefono(letto);
    return true;
}

// The table holds what the phone gave: every used slot keeps the phone's own text, which a slot
// loaded from a file has none of.
bool MostraIlTelefono()
{
    for (int n = 1; n <= NumPromemoria; ++n)
        if (PromUsato(Slot(n)) && Slot(n).Originale.isEmpty())
            return false;
    return true;
}

// Fatto when the phone holds at position n what slot n holds: the text it gave when the view
// was read, or nothing for a free slot.
EsitoProm ComeMostrata(int posizione)
{
    QString testo;
    switch (LeggiProm(posizione, testo)) {
    case Lettura::Presente:
    case Lettura::Assente:
        break;
    case Lettura::Rifiutata:
        return EsitoProm::LetturaRifiutata;
    case Lettura::Fallita:
        return EsitoProm::NonFatto;
    }
    if (testo == Slot(posizione).Originale)
        return EsitoProm::Fatto;
    // A list loaded from a file was never the phone's: it stays, to be sent whole.
    if (MostraIlTelefono())
        Telefono.PromLetti = false;
    return EsitoProm::Cambiato;
}

} // namespace

Lettura LeggiProm(int posizione, QString& testo)
{
    QByteArray dati;
    const Lettura lettura = LeggiOggetto(TipoProm, posizione, dati);
    testo = lettura == Lettura::Presente ? DecodificaWindows1252(dati) : QString();
    return lettura;
}

bool LeggiTuttiProm(LettureRifiutate& rifiutate)
{
    const AttesaInCorso attesa(Msg(379));
    TabellaProm letti = Telefono.Promemoria;
    SvuotaProm(letti);
    // The positions refused, by the phone's line, in the order the lines first came.
    QList<std::pair<QString, QStringList>> rifiuti;
    for (int n = 1; n <= NumPromemoria; ++n) {
        QString testo;
        const Lettura lettura = LeggiProm(n, testo);
        if (lettura == Lettura::Fallita)
            return false;
        if (lettura == Lettura::Presente)
            letti[static_cast<size_t>(n)] = PromDaTelefono(testo);
        letti[static_cast<size_t>(n)].Rifiutato = lettura == Lettura::Rifiutata;
        if (lettura != Lettura::Rifiutata)
            continue;
        const QString riga = UltimaRigaRifiuto();
        auto stesso = std::find_if(rifiuti.begin(), rifiuti.end(),
                                   [&riga](const auto& rifiuto) { return rifiuto.first == riga; });
        if (stesso == rifiuti.end())
            stesso = rifiuti.insert(rifiuti.end(), {riga, {}});
        stesso->second << QString::number(n);
    }
    Telefono.Promemoria = letti;
    Telefono.PromLetti = true;
    for (const auto& [riga, posizioni] : rifiuti)
        rifiutate.Annota(PromemoriaAlle(posizioni), riga);
    return true;
}

QString PromemoriaAlle(const QStringList& posizioni)
{
    return Msg(VocePromemoria) + QLatin1Char(' ') + posizioni.join(QStringLiteral(", "));
}

QString LetterePerseProm(int posizione, const ValoriProm& valori, const ValoriProm& prima)
{
    QString perse;
    VCalendarDelDialogo(Slot(posizione).Originale, prima, valori, &perse);
    return perse;
}

QString PosizioneCambiata(int posizione)
{
    return Msg(VocePosizione) + QString::number(posizione)
           + Msg(MostraIlTelefono() ? VoceCambiata : VoceNonMostrata);
}

EsitoProm ScriviProm(int posizione, const ValoriProm& valori, const ValoriProm& prima,
                     bool lettereAccettate)
{
    QString perse;
    const QString vcal = VCalendarDelDialogo(Slot(posizione).Originale, prima, valori, &perse);
    const AttesaInCorso attesa(Msg(384));
    const EsitoProm esito = ComeMostrata(posizione);
    if (esito == EsitoProm::Fatto && !ScriviTesto(posizione, vcal, perse, lettereAccettate))
        return EsitoProm::NonFatto;
    return esito;
}

bool ScriviPromDaRecord(int posizione, bool lettereAccettate)
{
    QString perse;
    const QString vcal = CodificaVCalendarDaRecord(Slot(posizione), &perse);
    return ScriviTesto(posizione, vcal, perse, lettereAccettate);
}

EsitoProm EliminaProm(int posizione)
{
    const EsitoProm esito = ComeMostrata(posizione);
    EsitoAT fine = EsitoAT::Ok;
    if (esito == EsitoProm::Fatto && !CancellaProm(posizione, &fine))
        return fine == EsitoAT::Errore ? EsitoProm::Rifiutato : EsitoProm::NonFatto;
    return esito;
}

bool CancellaProm(int posizione, EsitoAT* esito)
{
    return CancellaOggetto(TipoProm, posizione, esito);
}
