#include "listedistribuzione.h"

#include "codecs.h"
#include "globali.h"

QList<ListaDistribuzione> ListeDistribuzione;

namespace {

const QString NomeFile = QStringLiteral("distrib.lst");
// The most the table can make: each list's header and its members.
constexpr qint64 MaxByteFile = qint64(MaxListe) * (1 + MaxMembri) * LunghezzaVoceFile;

VoceFile Intestazione(const ListaDistribuzione& lista)
{
    VoceFile voce;
    voce.Tag = static_cast<uint8_t>(lista.Membri.size());
    // The record keeps the name's first 16 letters.
    voce.Nome = lista.Nome;
    voce.Numero = QString(LunghezzaNumeroFile, QChar());
    return voce;
}

// The list as the file holds it: its header, then its members.
QByteArray ByteLista(const ListaDistribuzione& lista)
{
    QByteArray dati = ScriviVoceFile(Intestazione(lista));
    for (const VoceFile& membro : lista.Membri)
        dati += ScriviVoceFile(membro);
    return dati;
}

bool EntroILimiti()
{
    if (ListeDistribuzione.size() > MaxListe)
        return false;
    return std::all_of(
        ListeDistribuzione.cbegin(), ListeDistribuzione.cend(),
        [](const ListaDistribuzione& lista) { return lista.Membri.size() <= MaxMembri; });
}

} // namespace

QString NomeLista(const QString& nome)
{
    return CampoInLettere(nome, LunghezzaNomeLista);
}

bool CaricaFileListeD(FileRifiutato* rifiuto)
{
    ListeDistribuzione.clear();
    const std::optional<QByteArray> letti
        = LeggiFileIntero(FileProgramma(NomeFile), MaxByteFile, rifiuto);
    if (!letti || letti->isEmpty())
        return false;
    const QByteArray& dati = *letti;
    qsizetype inizio = 0;
    while (const std::optional<VoceFile> intestazione = LeggiVoceFile(dati, inizio)) {
        inizio += LunghezzaVoceFile;
        // A record with no name where a header belongs is passed over.
        if (intestazione->Nome.isEmpty() || intestazione->Nome.at(0).isNull())
            continue;
        // Some programs pad the texts with NULs: padding all the same, shown as none.
        ListaDistribuzione lista{NomeLista(RiempimentoInBianco(intestazione->Nome)), {}};
        // A file cut inside a list keeps the members it holds.
        for (int membro = 0; membro < intestazione->Tag; ++membro) {
            std::optional<VoceFile> voce = LeggiVoceFile(dati, inizio);
            if (!voce)
                break;
            voce->Nome = RiempimentoInBianco(voce->Nome);
            voce->Numero = RiempimentoInBianco(voce->Numero);
            lista.Membri << *voce;
            inizio += LunghezzaVoceFile;
        }
        ListeDistribuzione << lista;
    }
    return true;
}

bool SalvaFileListeD(FileRifiutato* nonScritto)
{
    if (!EntroILimiti())
        return false;
    QByteArray dati;
    for (const ListaDistribuzione& lista : std::as_const(ListeDistribuzione))
        dati += ByteLista(lista);
    return ScriviFileIntero(FileProgramma(NomeFile), dati, Accesso::Privato, nonScritto);
}

int IndiceLista(const ListaDistribuzione& lista)
{
    const QByteArray cercata = ByteLista(lista);
    const auto trovata = std::find_if(
        ListeDistribuzione.cbegin(), ListeDistribuzione.cend(),
        [&cercata](const ListaDistribuzione& altra) { return ByteLista(altra) == cercata; });
    return trovata == ListeDistribuzione.cend()
               ? -1
               : static_cast<int>(trovata - ListeDistribuzione.cbegin());
}
