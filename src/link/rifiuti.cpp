/*
 * Gathers, for one read, the values the phone did not give, each paired with a reason, and shows
 * them in one warning under a catalog heading. Reasons come from MotivoRifiuto, which turns a
 * refusal line into catalog text or keeps the line as sent. The one-argument Annota takes the line
 * the last exchange kept.
 */
#include "rifiuti.h"

#include "catalogo.h"
#include "interazione.h"

namespace {

constexpr int VoceValoriNonDati = 872;
constexpr int VoceSenzaValore = 873;

} // namespace

QString UltimaRigaRifiuto()
{
    const QString riga = UltimoRifiuto();
    // When the exchange kept no refusal line, the function returns "ERROR" instead of empty text.
    return riga.isEmpty() ? QStringLiteral("ERROR") : riga;
}

void LettureRifiutate::Annota(const QString& cosa)
{
    Annota(cosa, UltimaRigaRifiuto());
}

void LettureRifiutate::Annota(const QString& cosa, const QString& rigaRifiuto)
{
    voci.append({cosa, MotivoRifiuto(rigaRifiuto)});
}

void LettureRifiutate::AnnotaSeNonDato(const QString& cosa, EsitoAT esito, bool dato)
{
    // A refusal records the phone's reason, and a phone reply without the value records the "no
    // value" entry. A timeout, a cancel or a lost link records nothing, because
    // RispostaDelTelefono holds only for Ok, Errore and Prompt.
    if (esito == EsitoAT::Errore)
        Annota(cosa);
    else if (!dato && RispostaDelTelefono(esito))
        voci.append({cosa, Msg(VoceSenzaValore)});
}

void LettureRifiutate::Aggiungi(const LettureRifiutate& altre)
{
    voci << altre.voci;
}

ElencoVoci LettureRifiutate::Elenco(int intestazione) const
{
    ElencoVoci elenco(Msg(intestazione));
    for (const auto& [cosa, perche] : voci)
        elenco.Aggiungi(cosa, perche);
    return elenco;
}

QString LettureRifiutate::Testo(int intestazione) const
{
    return Elenco(intestazione).Testo();
}

void LettureRifiutate::Avvisa(int intestazione) const
{
    // When every value was given, no box opens.
    if (!Nessuna())
        MsgBox(Elenco(intestazione), QMessageBox::Warning);
}

void LettureRifiutate::Avvisa() const
{
    Avvisa(VoceValoriNonDati);
}

void AvvisaRifiuto(int voce)
{
    // The catalog text and the reason are joined directly, with no separator added here.
    MsgBox(Msg(voce) + MotivoRifiuto(UltimaRigaRifiuto()), QMessageBox::Warning);
}
