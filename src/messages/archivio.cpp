#include "archivio.h"

#include "catalogo.h"
#include "codecs.h"
#include "codifica.h"
#include "fileinteri.h"
#include "globali.h"
#include "pdu.h"

#include <QFile>
#include <QHash>

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

namespace {

const QString NomeFile = QStringLiteral("archivio.sms");
const QString Danneggiato = QStringLiteral(".damaged");
constexpr int MaxCopie = 999;
constexpr int VoceArchivioCambiato = 860;
constexpr int VoceArchivioPieno = 862;
const QByteArray MarcatoreSMS = QByteArrayLiteral("<SMS>");
constexpr int LunghezzaIntestazione = 8; // marker, octet count, type, status
constexpr int MaxOttettiPDU = 255;       // the octet count is a single byte
// No archive the program writes is longer: the table's records, each of the longest PDU.
constexpr qint64 MaxByteArchivio = MaxArchivio * (LunghezzaIntestazione + 2 * MaxOttettiPDU);

// One record as the file holds it; the PDU keeps its bytes, so a rewrite reproduces them.
struct RecordArchivio {
    uint8_t Tipo = 0;
    uint8_t Stato = 0;
    QString PDU;

    bool operator==(const RecordArchivio& altro) const
    {
        return Tipo == altro.Tipo && Stato == altro.Stato && PDU == altro.PDU;
    }
};

using RecordsArchivio = std::vector<RecordArchivio>;

// The records the table was filled from, as the file held them: what the user is shown.
RecordsArchivio recordsInTabella;

QString PercorsoArchivio()
{
    return FileProgramma(NomeFile);
}

int modificheTabella = 0;
std::optional<size_t> improntaSegnalata;
std::optional<DannoArchivio> dannoDaSegnalare;
// An unreadable file is told of once, until the file can be read again.
bool illeggibileSegnalato = false;
std::optional<FileRifiutato> illeggibileDaSegnalare;

// An absent file is created empty; one that cannot be created is refused with the write's
// reason.
std::optional<QByteArray> LeggiFileArchivio(FileRifiutato& rifiuto)
{
    std::optional<QByteArray> byte = LeggiFileIntero(PercorsoArchivio(), MaxByteArchivio, &rifiuto);
    if (byte || rifiuto.motivo != MotivoFileRifiutato::Assente)
        return byte;
    if (ScriviFileIntero(PercorsoArchivio(), {}, Accesso::Privato, &rifiuto))
        return QByteArray();
    return std::nullopt;
}

// The file as read: its whole records in order, and the bytes that lie outside them.
struct LetturaArchivio {
    QByteArray byte;
    RecordsArchivio records;
    qsizetype scartati = 0;
};

// The scan for markers: a record is whole when its header and its PDU are all there before the
// next marker begins. Anything else (junk between records, a cut record, trailing bytes) is
// skipped, so that one damaged spot costs only what it spoils.
LetturaArchivio RecordDaByte(const QByteArray& byte)
{
    LetturaArchivio lettura{byte, {}, byte.size()};
    for (qsizetype p = byte.indexOf(MarcatoreSMS); p >= 0;) {
        const qsizetype prossimo = byte.indexOf(MarcatoreSMS, p + MarcatoreSMS.size());
        const qsizetype limite = prossimo < 0 ? byte.size() : prossimo;
        const qsizetype inizioPDU = p + LunghezzaIntestazione;
        if (inizioPDU <= limite) {
            const qsizetype fine = inizioPDU + 2 * static_cast<uint8_t>(byte[p + 5]);
            if (fine <= limite) {
                lettura.records.push_back(
                    {static_cast<uint8_t>(byte[p + 6]), static_cast<uint8_t>(byte[p + 7]),
                     DecodificaWindows1252(byte.mid(inizioPDU, fine - inizioPDU))});
                lettura.scartati -= fine - p;
            }
        }
        p = prossimo;
    }
    return lettura;
}

std::optional<LetturaArchivio> LeggiRecordArchivio(FileRifiutato& rifiuto)
{
    const std::optional<QByteArray> byte = LeggiFileArchivio(rifiuto);
    if (!byte)
        return std::nullopt;
    return RecordDaByte(*byte);
}

std::optional<LetturaArchivio> LeggiRecordArchivio()
{
    FileRifiutato rifiuto;
    return LeggiRecordArchivio(rifiuto);
}

QByteArray ByteDaRecord(const RecordsArchivio& records)
{
    QByteArray byte;
    for (const RecordArchivio& record : records) {
        const QByteArray pdu = CodificaWindows1252(record.PDU);
        byte += MarcatoreSMS;
        byte += static_cast<char>(pdu.size() / 2);
        byte += static_cast<char>(record.Tipo);
        byte += static_cast<char>(record.Stato);
        byte += pdu;
    }
    return byte;
}

// The octet count byte must describe the PDU text exactly.
bool PDUArchiviabile(const QString& pdu)
{
    const auto caratteri = CodificaWindows1252(pdu).size();
    return caratteri % 2 == 0 && caratteri / 2 <= MaxOttettiPDU;
}

void RiempiTabella(const RecordsArchivio& records)
{
    NumArchivio = static_cast<int>(std::min<size_t>(records.size(), MaxArchivio));
    recordsInTabella.assign(records.cbegin(), records.cbegin() + NumArchivio);
    for (int i = 1; i <= MaxArchivio; ++i) {
        ArchivioSMS[i] = MessaggioSMS();
        if (i > NumArchivio)
            continue;
        ArchivioSMS[i].Stato = records[i - 1].Stato;
        DecodificaPDU(ArchivioSMS[i], records[i - 1].PDU);
    }
    ArchivioLetto = true;
}

// Where the original of a damaged file is kept: beside it with the suffix ".damaged", numbered
// when an earlier copy holding other bytes is already there, so that no repair loses a byte.
// Empty when every name is taken.
QString PercorsoCopia(const QByteArray& originale)
{
    for (int n = 1; n <= MaxCopie; ++n) {
        const QString percorso = FileProgramma(
            n == 1 ? NomeFile + Danneggiato : NomeFile + u'.' + QString::number(n) + Danneggiato);
        if (!QFile::exists(percorso) || LeggiFileIntero(percorso, MaxByteArchivio) == originale)
            return percorso;
    }
    return {};
}

bool ConservaOriginale(const QByteArray& originale, FileRifiutato* nonScritto)
{
    const QString percorso = PercorsoCopia(originale);
    if (percorso.isEmpty())
        return false;
    return QFile::exists(percorso)
           || ScriviFileIntero(percorso, originale, Accesso::Privato, nonScritto);
}

// The table follows the file only once the file is safely written; a damaged file is replaced
// only once its original is kept.
bool ScriviArchivio(const LetturaArchivio& lettura, ArchivioNonScritto* perche)
{
    FileRifiutato* nonScritto = perche ? &perche->file : nullptr;
    if (lettura.scartati > 0 && !ConservaOriginale(lettura.byte, nonScritto))
        return false;
    if (!ScriviFileIntero(PercorsoArchivio(), ByteDaRecord(lettura.records), Accesso::Privato,
                          nonScritto))
        return false;
    ++modificheTabella;
    RiempiTabella(lettura.records);
    return true;
}

bool IndiceValido(const RecordsArchivio& records, int indice)
{
    return indice >= 1 && static_cast<size_t>(indice) <= records.size();
}

// A damaged file is told of once, at the first load that finds it; the same bytes loaded again
// are not told of twice.
void AnnotaDanno(const LetturaArchivio& lettura)
{
    if (lettura.scartati == 0)
        return;
    const size_t impronta = qHash(lettura.byte);
    if (improntaSegnalata == impronta)
        return;
    improntaSegnalata = impronta;
    dannoDaSegnalare = DannoArchivio{lettura.scartati, PercorsoCopia(lettura.byte)};
}

// A file that cannot be read is told of at the first load that finds it so.
void AnnotaLettura(bool letta, const FileRifiutato& rifiuto)
{
    if (!letta && !illeggibileSegnalato)
        illeggibileDaSegnalare = rifiuto;
    illeggibileSegnalato = !letta;
}

void MostraFile(const LetturaArchivio& lettura)
{
    RiempiTabella(lettura.records);
    AnnotaDanno(lettura);
}

// The file, when its record `indice` is still the one the table holds there. Another program may
// have rewritten it since the table was loaded (a synchronised or restored folder): the record
// there may now be another message, which the user never chose; the table then shows the file as
// it is now.
std::optional<LetturaArchivio> LetturaConRecord(int indice, ArchivioNonScritto* perche)
{
    std::optional<LetturaArchivio> lettura = LeggiRecordArchivio();
    if (!lettura || !IndiceValido(recordsInTabella, indice))
        return std::nullopt;
    const size_t posto = static_cast<size_t>(indice - 1);
    if (IndiceValido(lettura->records, indice)
        && lettura->records[posto] == recordsInTabella[posto])
        return lettura;
    MostraFile(*lettura);
    ++modificheTabella;
    if (perche)
        perche->cambiato = true;
    return std::nullopt;
}

} // namespace

bool CaricaArchivioSMS()
{
    FileRifiutato rifiuto;
    const std::optional<LetturaArchivio> lettura = LeggiRecordArchivio(rifiuto);
    AnnotaLettura(lettura.has_value(), rifiuto);
    if (!lettura || lettura->byte.isEmpty())
        return false;
    MostraFile(*lettura);
    return true;
}

std::optional<DannoArchivio> DannoDaSegnalare()
{
    return std::exchange(dannoDaSegnalare, std::nullopt);
}

std::optional<FileRifiutato> IlleggibileDaSegnalare()
{
    return std::exchange(illeggibileDaSegnalare, std::nullopt);
}

int ModificheArchivio()
{
    return modificheTabella;
}

QString ConMotivo(const QString& testo, const ArchivioNonScritto& perche)
{
    if (perche.cambiato || perche.pieno)
        return testo + u'\n' + Msg(perche.cambiato ? VoceArchivioCambiato : VoceArchivioPieno);
    return ConFileNonScritto(testo, perche.file);
}

bool AggiungiSMSArchivio(const QString& pdu, uint8_t tipo, uint8_t stato,
                         ArchivioNonScritto* perche)
{
    std::optional<LetturaArchivio> lettura = LeggiRecordArchivio();
    if (!lettura || !PDUArchiviabile(pdu))
        return false;
    if (lettura->records.size() >= static_cast<size_t>(MaxArchivio)) {
        if (perche)
            perche->pieno = true;
        return false;
    }
    lettura->records.push_back({tipo, stato, pdu});
    return ScriviArchivio(*lettura, perche);
}

bool SostituisciSMSArchivio(int indice, const QString& pdu, uint8_t tipo, uint8_t stato,
                            ArchivioNonScritto* perche)
{
    if (!PDUArchiviabile(pdu))
        return false;
    std::optional<LetturaArchivio> lettura = LetturaConRecord(indice, perche);
    if (!lettura)
        return false;
    lettura->records[static_cast<size_t>(indice - 1)] = {tipo, stato, pdu};
    return ScriviArchivio(*lettura, perche);
}

bool CancellaSMSArchivio(int indice, ArchivioNonScritto* perche)
{
    std::optional<LetturaArchivio> lettura = LetturaConRecord(indice, perche);
    if (!lettura)
        return false;
    lettura->records.erase(lettura->records.begin() + (indice - 1));
    return ScriviArchivio(*lettura, perche);
}

bool ArchiviaSMS(const QString& testo, const QString& numero, const QString& validita,
                 bool rapportoStato, const QString& dcs, uint8_t tipo, uint8_t stato,
                 ArchivioNonScritto* perche)
{
    return AggiungiSMSArchivio(CodificaPDU(testo, numero, validita, rapportoStato, dcs), tipo,
                               stato, perche);
}

bool ModificaSMSArchivio(int indice, const QString& testo, const QString& numero,
                         const QString& validita, bool rapportoStato, const QString& dcs,
                         uint8_t tipo, uint8_t stato, ArchivioNonScritto* perche)
{
    return SostituisciSMSArchivio(indice, CodificaPDU(testo, numero, validita, rapportoStato, dcs),
                                  tipo, stato, perche);
}
