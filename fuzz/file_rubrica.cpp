// The phonebook file (".rub"), loaded as the program opens it, then its text export. A file the
// program saved must load back and save again byte for byte. No name or number loaded holds the
// padding of its field: blanks at either end, NULs at its end.

#include "comune.h"

#include "filerubrica.h"
#include "globali.h"

namespace {

// Saves the table, clears it, loads what was saved and saves again.
QByteArray SalvaERicarica()
{
    const QByteArray salvato = BytesFileRubrica();
    Telefono = DatiTelefono();
    const std::optional<RubricaDaFile> riletta = LeggiBytesFileRubrica(salvato);
    Verifica(riletta.has_value(), "a phonebook file the program saved loads");
    ApplicaRubricaDaFile(*riletta);
    return salvato;
}

bool Riempito(const QString& testo)
{
    return testo.startsWith(u' ') || testo.endsWith(u' ') || testo.endsWith(QChar());
}

void ControllaRiempimento()
{
    for (const auto& memoria : Telefono.Rubrica)
        for (const VoceRubrica& voce : memoria)
            Verifica(!Riempito(voce.Nome) && !Riempito(voce.Numero),
                     "a name or number loaded holds no padding of its field",
                     voce.Nome + QStringLiteral(" | ") + voce.Numero);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dati, size_t lunghezza)
{
    Prepara();
    Telefono = DatiTelefono();
    const QString percorso = FileDiLavoro(QStringLiteral("prova.rub"));
    ScriviFile(percorso, Byte(dati, lunghezza));
    if (!CaricaFileRubrica(percorso))
        return 0;
    ControllaRiempimento();
    BytesFileRubricaTxt();
    const QByteArray primo = SalvaERicarica();
    const QByteArray secondo = SalvaERicarica();
    Verifica(primo == secondo, "a saved phonebook file loads and saves again byte for byte");
    return 0;
}
