// The distribution-list file "distrib.lst", loaded as the lists dialog loads it. The lists saved
// must load back the same: names, members and every member's record; each list loaded is known
// by what it is, at its own place or at an earlier one that the file holds the same. The NULs
// some programs pad a text with read as padding: no name or number loaded ends in one.

#include "comune.h"

#include "codecs.h"
#include "globali.h"
#include "listedistribuzione.h"

namespace {

QString Descrivi(const QList<ListaDistribuzione>& liste)
{
    QStringList righe;
    for (const ListaDistribuzione& lista : liste) {
        righe << QLatin1Char('[') + lista.Nome + QLatin1Char(']');
        for (const VoceFile& m : lista.Membri)
            righe << QString::number(m.Tag) + QStringLiteral(" [") + m.Nome + QStringLiteral("] [")
                         + m.Numero + QStringLiteral("] ") + QString::number(m.Rossa);
    }
    return righe.join(u'\n');
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dati, size_t lunghezza)
{
    Prepara();
    const QString percorso = FileProgramma(QStringLiteral("distrib.lst"));
    ScriviFile(percorso, Byte(dati, lunghezza));
    if (!CaricaFileListeD())
        return 0;
    for (const ListaDistribuzione& lista : ListeDistribuzione) {
        Verifica(NumeroLettere(lista.Nome) == LunghezzaNomeLista
                     && lista.Membri.size() <= MaxMembri,
                 "a list has its name of 30 letters and at most 255 members");
        QStringList testi{lista.Nome};
        for (const VoceFile& membro : lista.Membri)
            testi << membro.Nome << membro.Numero;
        for (const QString& testo : testi)
            Verifica(!testo.endsWith(QChar()), "no text loaded ends in the NULs of its padding",
                     testo);
    }
    for (int k = 0; k < ListeDistribuzione.size(); ++k) {
        const int trovata = IndiceLista(ListeDistribuzione.at(k));
        Verifica(trovata >= 0 && trovata <= k
                     && Descrivi({ListeDistribuzione.at(trovata)})
                            == Descrivi({ListeDistribuzione.at(k)}),
                 "a list loaded is found by what it is");
    }
    const QString lette = Descrivi(ListeDistribuzione);
    if (!SalvaFileListeD()) {
        Verifica(ListeDistribuzione.size() > MaxListe, "lists within the limits are saved");
        return 0;
    }
    Verifica(CaricaFileListeD() || ListeDistribuzione.isEmpty(), "saved lists load");
    Verifica(Descrivi(ListeDistribuzione) == lette, "saved lists load back the same",
             lette + QStringLiteral("\n--\n") + Descrivi(ListeDistribuzione));
    return 0;
}
