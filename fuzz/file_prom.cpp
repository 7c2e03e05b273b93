// The reminder file (".cal"), loaded as the reminders view opens it. Every used record must be
// saved back byte for byte, and every reminder sent to the phone and read back must keep its
// values on a second trip. The same bytes as a table of any letters, saved and opened again,
// must give back every field in its place.

#include "comune.h"

#include "fileprom.h"
#include "globali.h"
#include "prom_comune.h"

#include <cstring>

namespace {

constexpr qsizetype InizioDescrizione = 92;

// The records of the bytes whose text does not begin with NUL, in order.
QByteArray RecordUsati(const QByteArray& contenuto)
{
    QByteArray usati;
    for (qsizetype i = 0; i + LunghezzaRecordProm <= contenuto.size(); i += LunghezzaRecordProm)
        if (contenuto.at(i + InizioDescrizione) != '\0')
            usati += contenuto.mid(i, LunghezzaRecordProm);
    return usati;
}

// The input as a table of any letters: UTF-16 units, machine order, U+001F between fields, ten
// fields a slot from slot 1 on; the fields the input does not reach stay never written.
TabellaProm TabellaDaUnita(const QByteArray& byte)
{
    QString testo(byte.size() / 2, Qt::Uninitialized);
    std::memcpy(testo.data(), byte.constData(), static_cast<size_t>(testo.size()) * 2);
    const QStringList campi = testo.split(QChar(0x1F));
    TabellaProm tabella;
    for (qsizetype i = 0; i < campi.size() && i / 10 < NumPromemoria; ++i)
        *CampiProm(tabella[static_cast<size_t>(i / 10 + 1)])[static_cast<size_t>(i % 10)]
            = campi[i];
    return tabella;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dati, size_t lunghezza)
{
    Prepara();
    const QByteArray contenuto = Byte(dati, lunghezza);
    ControllaFileProm(TabellaDaUnita(contenuto));
    const QString percorso = FileDiLavoro(QStringLiteral("prova.cal"));
    ScriviFile(percorso, contenuto);
    SvuotaProm(Telefono.Promemoria);
    if (!CaricaFileProm(percorso))
        return 0;
    Verifica(SalvaFileProm(percorso), "the reminders are saved");
    Verifica(LeggiFile(percorso) == RecordUsati(contenuto),
             "a reminder file saves back its used records byte for byte");
    for (const ::Promemoria& prom : Telefono.Promemoria)
        if (PromUsato(prom))
            ControllaInvioProm(prom);
    return 0;
}
