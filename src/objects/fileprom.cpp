/*
 * Turns reminders into fixed-width records and back, and saves and loads the phone cache's
 * reminders in that form. CampiRecord gives the ten text fields in file order and LarghezzeCampi
 * gives their widths, which add up to 108; writing, reading and TestiNelFileProm walk both arrays
 * with one shared index. Loading reads the whole file under a size limit and parses it from a
 * buffer. It replaces Telefono.Promemoria only when every record is whole and the used ones fit.
 */
#include "fileprom.h"

#include "codecs.h"
#include "globali.h"

#include <QBuffer>

#include <array>

namespace {

// The text fields of a record in file order, and their widths.
constexpr std::array<qsizetype, 10> LarghezzeCampi{15, 2, 11, 10, 8, 14, 10, 8, 14, 16};

// A template, so a const reminder yields const pointers and a changeable one yields changeable
// pointers; the order must stay in step with LarghezzeCampi.
template <class Prom>
auto CampiRecord(Prom& p)
{
    return std::array{&p.Categoria,    &p.Ripetizione,   &p.RipetizioneTesto, &p.Allarme.Data,
                      &p.Allarme.Ora,  &p.Allarme.Stamp, &p.Inizio.Data,      &p.Inizio.Ora,
                      &p.Inizio.Stamp, &p.Descrizione};
}

// Each field is cut and padded once it is bytes: a letter the code page lacks, one "?" however
// many UTF-16 units it takes, never changes the record's length.
QByteArray RecordProm(const ::Promemoria& prom)
{
    QByteArray record;
    size_t n = 0;
    for (const QString* campo : CampiRecord(prom))
        record += CampoWindows1252(*campo, LarghezzeCampi[n++]);
    return record;
}

::Promemoria PromDaRecord(const QByteArray& record)
{
    ::Promemoria prom;
    qsizetype inizio = 0;
    size_t n = 0;
    for (QString* campo : CampiRecord(prom)) {
        *campo = DecodificaWindows1252(record.mid(inizio, LarghezzeCampi[n]));
        inizio += LarghezzeCampi[n++];
    }
    return prom;
}

} // namespace

QString TestiNelFileProm(const ::Promemoria& prom)
{
    QString testi;
    size_t n = 0;
    for (const QString* campo : CampiRecord(prom))
        testi += CampoInLettere(*campo, static_cast<int>(LarghezzeCampi[n++]));
    return testi;
}

QByteArray ContenutoFileProm(const TabellaProm& tabella)
{
    QByteArray contenuto;
    for (size_t k = 1; k < tabella.size(); ++k)
        if (PromUsato(tabella[k]))
            contenuto += RecordProm(tabella[k]);
    return contenuto;
}

std::optional<TabellaProm> TabellaDaFileProm(QIODevice& file)
{
    TabellaProm tabella;
    SvuotaProm(tabella);
    // Used records fill the slots from 1 in file order, so any gaps the table had when saved are
    // closed up on load.
    size_t slot = 1;
    for (QByteArray record = file.read(LunghezzaRecordProm); !record.isEmpty();
         record = file.read(LunghezzaRecordProm)) {
        // A short last read means the bytes are not whole records.
        if (record.size() != LunghezzaRecordProm)
            return std::nullopt;
        const ::Promemoria prom = PromDaRecord(record);
        if (!PromUsato(prom))
            continue;
        // One used record more than the table has slots refuses the whole file.
        if (slot >= tabella.size())
            return std::nullopt;
        tabella[slot++] = prom;
    }
    return tabella;
}

bool SalvaFileProm(const QString& percorso, FileRifiutato* nonScritto)
{
    return ScriviFileIntero(percorso, ContenutoFileProm(Telefono.Promemoria), Accesso::Consueto,
                            nonScritto);
}

bool CaricaFileProm(const QString& percorso, FileRifiutato* rifiuto)
{
    // The program writes used slots only: no file of its holds more records than the table.
    std::optional<QByteArray> contenuto
        = LeggiFileIntero(percorso, qint64(NumPromemoria) * LunghezzaRecordProm, rifiuto);
    if (!contenuto)
        return false;
    QBuffer file(&*contenuto);
    // The bytes are opened read-only so that TabellaDaFileProm can read them as from a device.
    file.open(QIODevice::ReadOnly);
    const std::optional<TabellaProm> tabella = TabellaDaFileProm(file);
    if (!tabella) {
        // A length that is not a multiple of 108 gives NonIntero, and whole records with too many
        // used ones give TroppoLungo: 200 bytes give 200 % 108 = 92, so NonIntero.
        if (rifiuto)
            *rifiuto = {percorso, contenuto->size() % LunghezzaRecordProm != 0
                                      ? MotivoFileRifiutato::NonIntero
                                      : MotivoFileRifiutato::TroppoLungo};
        return false;
    }
    Telefono.Promemoria = *tabella;
    return true;
}
