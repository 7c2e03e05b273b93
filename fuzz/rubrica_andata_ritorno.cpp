// The phonebook table written to a phonebook file (".rub") and read back, as saving and opening
// a file do. Every entry keeps its name, number and red mark, less what reads as the padding of
// the file's fixed-width fields (blanks at either end, NULs at the end): a tab, a no-break space
// or any other character at either end stays. The file keeps 16 letters of a name and 30 of a
// number. An entry with letters Windows-1252 lacks, or with a name or number the file cuts, is
// one the user is told of before the file is saved, the cut texts as they come back: any other
// comes back whole. Every name comes back as NomeDalFile says, which Put Phonebook holds the
// phone's names against.
//
// Input: texts divided by NUL bytes, one character per byte in Windows-1252: the service centre,
// then a name and a number for each position of the SIM memory from 1. A name ending in "!" is on
// the red list. The names of even positions are read as UTF-8 instead, so that they may hold any
// letter.

#include "comune.h"

#include "codecs.h"
#include "filerubrica.h"
#include "globali.h"
#include "setcaratteri.h"
#include "vocefile.h"

#include <climits>

namespace {

constexpr int MaxTesti = 1 + 2 * 40;

QString Descrivi(const VoceRubrica& voce)
{
    return QStringLiteral("%1 [%2] [%3] %4")
        .arg(voce.Posizione, voce.Nome, voce.Numero)
        .arg(voce.Rossa ? 1 : 0);
}

// A field keeps as many letters as it has bytes; a red name longer than its field keeps its mark
// at the field's end. Without a field, the name is whole.
QString NomeNelCampo(const QString& nome, int campo)
{
    const bool rosso = nome.endsWith(u'!') && nome.toUcs4().size() > campo;
    return rosso ? TestoEntroLettere(nome, campo - 1) + u'!' : TestoEntroLettere(nome, campo);
}

// The entry expected back: its texts cut to their fields, when given, without their padding; a
// position whose texts are left empty is free.
VoceRubrica Attesa(const VoceRubrica& voce, int posizione, bool campi = true)
{
    VoceRubrica attesa;
    attesa.Nome = SenzaRiempimento(NomeNelCampo(voce.Nome, campi ? LunghezzaNomeFile : INT_MAX));
    attesa.Numero
        = SenzaRiempimento(TestoEntroLettere(voce.Numero, campi ? LunghezzaNumeroFile : INT_MAX));
    if (!attesa.Nome.isEmpty() || !attesa.Numero.isEmpty())
        attesa.Posizione = QString::number(posizione);
    attesa.Rossa = voce.Rossa;
    return attesa;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dati, size_t lunghezza)
{
    Prepara();
    const QStringList testi = Parti(dati, lunghezza, MaxTesti);
    Telefono = DatiTelefono();
    Telefono.SMSC = testi[0];
    const int posizioni = static_cast<int>((testi.size() - 1) / 2);
    std::vector<VoceRubrica> scritte(static_cast<size_t>(posizioni) + 1);
    for (int p = 1; p <= posizioni; ++p) {
        VoceRubrica& voce = scritte[static_cast<size_t>(p)];
        voce.Nome = p % 2 == 0 ? QString::fromUtf8(CodificaWindows1252(testi[2 * p - 1]))
                               : testi[2 * p - 1];
        voce.Numero = testi[2 * p];
        voce.Rossa = voce.Nome.endsWith(u'!');
        if (!voce.Nome.isEmpty() || !voce.Numero.isEmpty())
            voce.Posizione = QString::number(p);
        Telefono.Rubrica[0][static_cast<size_t>(p)] = voce;
    }
    Telefono.RubTotale[0] = static_cast<int16_t>(posizioni);

    const std::optional<RubricaDaFile> letta = LeggiBytesFileRubrica(BytesFileRubrica());
    Verifica(letta.has_value(), "a phonebook file the program wrote reads");
    Verifica(letta->smsc == SenzaRiempimento(Telefono.SMSC.left(LunghezzaNumeroFile)),
             "the service centre reads back as written", letta->smsc);
    Verifica(letta->totale[0] == posizioni && letta->voci[0].size() == scritte.size(),
             "the memory keeps its positions");
    for (int p = 1; p <= posizioni; ++p) {
        const VoceRubrica& scritta = scritte[static_cast<size_t>(p)];
        const VoceRubrica attesa = Attesa(scritta, p);
        const VoceRubrica& riletta = letta->voci[0][static_cast<size_t>(p)];
        const QString dettagli = Descrivi(attesa) + QStringLiteral("\n") + Descrivi(riletta);
        Verifica(riletta.Nome == NomeDalFile(scritta.Nome),
                 "a name reads back from its file as NomeDalFile says", dettagli);
        const bool lettere = !LettereNonInFile(TestiNelFile(scritta, true)).isEmpty();
        if (!lettere)
            Verifica(Descrivi(riletta) == Descrivi(attesa),
                     "an entry reads back from its file with its name, number and red mark",
                     dettagli);
        else
            Verifica(Descrivi(riletta) != Descrivi(attesa),
                     "an entry the user is told loses letters in the file is one that does",
                     dettagli);
        const QStringList tagliati = TestiTagliatiNelFile(scritta);
        Verifica(lettere || !tagliati.isEmpty()
                     || Descrivi(riletta) == Descrivi(Attesa(scritta, p, false)),
                 "an entry the user is told nothing of reads back whole", dettagli);
        for (const QString& tagliato : tagliati)
            Verifica(tagliato == riletta.Nome || tagliato == riletta.Numero,
                     "a text the user is told the file cuts is told as it comes back",
                     tagliato + QStringLiteral("\n") + dettagli);
    }
    return 0;
}
