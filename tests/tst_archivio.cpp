// The SMS archive file: loading a file laid out by hand, damaged files read for their whole
// records and repaired without losing a byte, the 200-entry table, and the writers.

#include "archivio.h"
#include "codecs.h"
#include "filediprova.h"
#include "globali.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>

namespace {

// A received message (type 0) and a stored one (type 1) as the phone and the composer give them.
const QByteArray PDURicevuto = "0791933395066900040B919333133254F600001021402143050005C8329BFD06";
// A stored message whose text the tests expect to read as "abc", with status 2 and type 1 and no
// service centre.
const QByteArray PDUSalvato = "018191FF038121F30000A70361F118";
// A second message used as the replacement or third record; once written with status 3, the table
// shows its text as "Ciao!".
const QByteArray PDUInviato = "079193339506690031FF0B919333133254F60000A705C374F81D02";

// A stored message whose message reference tells the records apart.
QByteArray RecordNumerato(int numero)
{
    // The message reference is the number as two hex digits, so it only fits numbers 0 to 255: for
    // example 10 gives "a", padded to "0a", and the whole PDU is upper-cased to "0A".
    const QByteArray pdu
        = "0001" + QByteArray::number(numero, 16).rightJustified(2, '0') + "038121F300000361F118";
    // Every numbered record is stored with type 1 and status 2, so records differ only in their
    // message reference.
    return RecordSMS(pdu.toUpper(), 1, 2);
}

// Records numbered dal to al inclusive, in ascending order; empty when dal is greater than al.
QByteArray RecordNumerati(int dal, int al)
{
    QByteArray byte;
    for (int numero = dal; numero <= al; ++numero)
        byte += RecordNumerato(numero);
    return byte;
}

// The write a refused-write row attempts, carried through the data table as an int.
enum Scrittura { Aggiungi, Sostituisci, Cancella };

// The archive's bytes as they are on disk now, for byte-for-byte comparisons.
QByteArray LeggiFile()
{
    return Contenuto(PercorsoArchivio());
}

} // namespace

// Each slot checks one behaviour of the SMS archive, and the _data slots feed rows to the slot of
// the same name.
class TestArchivio : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void fileScrittoAMano();
    void fileAssenteOVuoto_data();
    void fileAssenteOVuoto();
    void fileDanneggiato_data();
    void fileDanneggiato();
    void fileRiparatoConservandoLOriginale();
    void fileIlleggibile();
    void alPiuDuecentoVoci();
    void fileLungo();
    void scritturaERilettura();
    void recordIntattiByteperByte();
    void scrittureRifiutate_data();
    void scrittureRifiutate();
};

void TestArchivio::initTestCase()
{
    // The program folder must be the temporary one the test runner gives, never the user's.
    QVERIFY(qEnvironmentVariableIsSet("QUORNA_TEST_ROOT"));
    QCoreApplication::setApplicationName(QStringLiteral("Quorna"));
    // Called once, before any test loads or writes the archive.
    InitAlfabetoGSM();
}

// Each test starts with no archive file, no kept damaged copies and an empty table, whatever the
// previous test left behind.
void TestArchivio::init()
{
    QFile::remove(PercorsoArchivio());
    // Removing the old copies makes the first damaged copy of each test take the plain ".damaged"
    // name that fileDanneggiato and fileRiparatoConservandoLOriginale expect.
    for (const QString& copia : QDir(CartellaProgramma()).entryList({"*.damaged"}))
        QFile::remove(FileProgramma(copia));
    ArchivioSMS.fill(MessaggioSMS());
    NumArchivio = 0;
    // Cleared so that each test can see whether a load or a write sets it.
    ArchivioLetto = false;
    Telefono.SMSC.clear();
}

void TestArchivio::fileScrittoAMano()
{
    // The record headers are written as raw bytes, not through RecordSMS, so the loader is checked
    // against the layout itself and not only against the helper.
    ScriviArchivio(QByteArray::fromHex("3C534D533E"
                                       "20"
                                       "00"
                                       "01")
                   + PDURicevuto
                   + QByteArray::fromHex("3C534D533E"
                                         "0F"
                                         "01"
                                         "02")
                   + PDUSalvato);

    QVERIFY(CaricaArchivioSMS());

    QVERIFY(ArchivioLetto);
    QCOMPARE(NumArchivio, 2);
    // The table is indexed from 1; entry 3, past the two loaded records, keeps its default with a
    // data length of 0.
    const MessaggioSMS& ricevuto = ArchivioSMS[1];
    QCOMPARE(ricevuto.PDU, QString::fromLatin1(PDURicevuto));
    QCOMPARE(ricevuto.Stato, uint8_t(1));
    QCOMPARE(ricevuto.Tipo, uint8_t(0));
    QCOMPARE(ricevuto.SMSC, QStringLiteral("+393359609600"));
    QCOMPARE(ricevuto.Numero, QStringLiteral("+39333123456"));
    QCOMPARE(ricevuto.DataOra, QStringLiteral("01120412345000"));
    QCOMPARE(ricevuto.Testo, QStringLiteral("Hello"));
    const MessaggioSMS& salvato = ArchivioSMS[2];
    QCOMPARE(salvato.Stato, uint8_t(2));
    QCOMPARE(salvato.Tipo, uint8_t(1));
    QCOMPARE(salvato.SMSC, QString());
    QCOMPARE(salvato.Numero, QStringLiteral("123"));
    // A stored message has no timestamp, so the value expected here is 167 followed by blanks up
    // to 14 characters.
    QCOMPARE(salvato.DataOra, QStringLiteral("167           "));
    QCOMPARE(salvato.Testo, QStringLiteral("abc"));
    QCOMPARE(ArchivioSMS[3].LunghezzaDati, int16_t(0));
}

void TestArchivio::fileAssenteOVuoto_data()
{
    QTest::addColumn<bool>("esiste");
    QTest::newRow("missing") << false;
    QTest::newRow("empty") << true;
}

void TestArchivio::fileAssenteOVuoto()
{
    QFETCH(bool, esiste);
    if (esiste)
        ScriviArchivio(QByteArray());
    // The table is filled beforehand so that the test can show a failed load leaves it untouched.
    NumArchivio = 1;
    ArchivioSMS[1].Testo = QStringLiteral("kept");

    QVERIFY(!CaricaArchivioSMS());

    // Whether the file was missing or empty, the failed load leaves an empty file in place.
    QVERIFY(QFile::exists(PercorsoArchivio()));
    QCOMPARE(QFile(PercorsoArchivio()).size(), 0);
    QCOMPARE(NumArchivio, 1);
    QCOMPARE(ArchivioSMS[1].Testo, QStringLiteral("kept"));
    QVERIFY(!ArchivioLetto);
}

void TestArchivio::fileDanneggiato_data()
{
    QTest::addColumn<QByteArray>("byte");
    QTest::addColumn<QByteArray>("interi");

    // The three records differ in status, so a row that loses or swaps one of them shows up in the
    // comparisons.
    const QByteArray buono = RecordSMS(PDURicevuto, 0, 1);
    const QByteArray salvato = RecordSMS(PDUSalvato, 1, 2);
    const QByteArray inviato = RecordSMS(PDUInviato, 1, 3);
    QTest::newRow("header cut") << buono + QByteArray("<SMS>\x20") << buono;
    QTest::newRow("PDU cut") << buono + salvato.chopped(1) << buono;
    QTest::newRow("bytes before the first record") << "x" + buono << buono;
    QTest::newRow("bytes after the last record") << buono + "\r\n" << buono;
    QTest::newRow("bytes between records") << buono + " " + salvato << buono + salvato;
    QTest::newRow("no record at all") << QByteArray("not an archive") << QByteArray();
    QTest::newRow("octet count past the end")
        << QByteArray(salvato).replace(5, 1, "\xFF") << QByteArray();
    QTest::newRow("record cut by the next one")
        << buono + salvato.chopped(4) + inviato << buono + inviato;
    QTest::newRow("marker cut before a record") << "<SM" + salvato + "<S" << salvato;
}

// Every whole record is loaded, in file order; what lies outside them is skipped and counted.
// Loading changes nothing on disk.
void TestArchivio::fileDanneggiato()
{
    QFETCH(QByteArray, byte);
    QFETCH(QByteArray, interi);
    ScriviArchivio(byte);
    // The expected table comes from the loader itself, run on the whole records alone; the damaged
    // bytes then go back on disk for the real load.
    ScriviArchivio(interi);
    CaricaArchivioSMS();
    // Copies table entries 1 to NumArchivio; when no whole record exists, as in the "no record at
    // all" row, the list is empty.
    QList<MessaggioSMS> attesi(ArchivioSMS.cbegin() + 1, ArchivioSMS.cbegin() + 1 + NumArchivio);
    ScriviArchivio(byte);

    QVERIFY(CaricaArchivioSMS());

    QVERIFY(ArchivioLetto);
    QCOMPARE(NumArchivio, attesi.size());
    for (int i = 0; i < attesi.size(); ++i) {
        QCOMPARE(ArchivioSMS[i + 1].PDU, attesi[i].PDU);
        QCOMPARE(ArchivioSMS[i + 1].Stato, attesi[i].Stato);
        QCOMPARE(ArchivioSMS[i + 1].Testo, attesi[i].Testo);
    }
    QCOMPARE(LeggiFile(), byte);
    // Told once: the same bytes loaded again are not told of twice.
    const std::optional<DannoArchivio> danno = DannoDaSegnalare();
    QVERIFY(danno);
    // The discarded count is the bytes outside whole records: the trailing "\r\n" row gives 2, and
    // "not an archive" gives 14.
    QCOMPARE(danno->byteScartati, byte.size() - interi.size());
    QCOMPARE(danno->copia, PercorsoArchivio() + ".damaged");
    QVERIFY(!DannoDaSegnalare());
    QVERIFY(CaricaArchivioSMS());
    QVERIFY(!DannoDaSegnalare());
}

// The first write over a damaged file keeps the original beside it, byte for byte, and writes
// the whole records back with the change; a damaged file is repaired only once.
void TestArchivio::fileRiparatoConservandoLOriginale()
{
    // Two leading bytes, four bytes of junk and a record cut by two bytes around one whole record,
    // so a load yields one entry.
    const QByteArray danneggiato = "\x00\x01" + RecordSMS(PDURicevuto, 0, 1) + "junk"
                                   + RecordSMS(PDUSalvato, 1, 2).chopped(2);
    ScriviArchivio(danneggiato);
    QVERIFY(CaricaArchivioSMS());
    QCOMPARE(NumArchivio, 1);
    QVERIFY(DannoDaSegnalare());

    // The first write after loading a damaged file rewrites only the whole records plus the
    // change, and keeps the damaged original beside it.
    QVERIFY(AggiungiSMSArchivio(QString::fromLatin1(PDUInviato), 1, 3));

    QCOMPARE(LeggiFile(), RecordSMS(PDURicevuto, 0, 1) + RecordSMS(PDUInviato, 1, 3));
    QCOMPARE(Contenuto(PercorsoArchivio() + ".damaged"), danneggiato);
    QCOMPARE(NumArchivio, 2);
    // The repaired file is whole: nothing to tell.
    QVERIFY(CaricaArchivioSMS());
    QVERIFY(!DannoDaSegnalare());
    QVERIFY(CancellaSMSArchivio(2));
    QCOMPARE(Contenuto(PercorsoArchivio() + ".damaged"), danneggiato);
    QCOMPARE(LeggiFile(), RecordSMS(PDURicevuto, 0, 1));

    // Damaged again: the first copy stays, the new original goes beside it.
    const QByteArray ancora = RecordSMS(PDUSalvato, 1, 2) + "!";
    ScriviArchivio(ancora);
    QVERIFY(CaricaArchivioSMS());
    // The first copy already exists, so the second original gets the numbered name instead of
    // overwriting it.
    QCOMPARE(DannoDaSegnalare()->copia, FileProgramma("archivio.sms.2.damaged"));
    QVERIFY(SostituisciSMSArchivio(1, QString::fromLatin1(PDUInviato), 1, 3));
    QCOMPARE(LeggiFile(), RecordSMS(PDUInviato, 1, 3));
    QCOMPARE(Contenuto(PercorsoArchivio() + ".damaged"), danneggiato);
    QCOMPARE(Contenuto(FileProgramma("archivio.sms.2.damaged")), ancora);
}

// A file that cannot be read at all changes nothing, and no writer replaces it.
void TestArchivio::fileIlleggibile()
{
    ScriviArchivio(RecordSMS(PDUSalvato, 1, 2));
    QVERIFY(CaricaArchivioSMS());
    // Putting a directory where the file was makes the archive path exist but unreadable.
    QVERIFY(QFile::remove(PercorsoArchivio()));
    QVERIFY(QDir().mkdir(PercorsoArchivio()));

    QVERIFY(!CaricaArchivioSMS());
    QVERIFY(!AggiungiSMSArchivio(QString::fromLatin1(PDUSalvato), 1, 2));
    QVERIFY(!CancellaSMSArchivio(1));

    QVERIFY(QFileInfo(PercorsoArchivio()).isDir());
    // The table still holds what the earlier successful load read.
    QCOMPARE(NumArchivio, 1);
    QCOMPARE(ArchivioSMS[1].Testo, QStringLiteral("abc"));
    QVERIFY(QDir().rmdir(PercorsoArchivio()));
}

// The table shows the first 200 records; the file keeps the rest, and no append goes past 200.
void TestArchivio::alPiuDuecentoVoci()
{
    // 205 records with message references 1 to 205, five more than the table can show.
    ScriviArchivio(RecordNumerati(1, 205));

    QVERIFY(CaricaArchivioSMS());
    QCOMPARE(NumArchivio, MaxArchivio);
    QCOMPARE(ArchivioSMS[1].MR, uint8_t(1));
    // Entry MaxArchivio holds reference 200, so references 201 to 205 live only in the file.
    QCOMPARE(ArchivioSMS[MaxArchivio].MR, uint8_t(200));

    QVERIFY(!AggiungiSMSArchivio(QString::fromLatin1(PDUSalvato), 1, 2));
    // The refused append leaves all 205 records on disk, including the five the table never
    // showed.
    QCOMPARE(LeggiFile(), RecordNumerati(1, 205));

    QVERIFY(CancellaSMSArchivio(1));
    QCOMPARE(LeggiFile(), RecordNumerati(2, 205));
    QCOMPARE(ArchivioSMS[1].MR, uint8_t(2));
    // Deleting the first record shifts the table up by one and brings record 201 into its last
    // entry.
    QCOMPARE(ArchivioSMS[MaxArchivio].MR, uint8_t(201));

    // With 199 records one append fits and reaches the limit; the next one is refused.
    ScriviArchivio(RecordNumerati(1, 199));
    QVERIFY(AggiungiSMSArchivio(QString::fromLatin1(PDUSalvato), 1, 2));
    QVERIFY(!AggiungiSMSArchivio(QString::fromLatin1(PDUSalvato), 1, 2));
    QCOMPARE(NumArchivio, MaxArchivio);
}

// Long messages make a file far beyond 32,767 bytes; it loads whole.
void TestArchivio::fileLungo()
{
    const QByteArray testo(245, 'A');
    QByteArray byte;
    for (int numero = 1; numero <= 100; ++numero) {
        const QByteArray mr = QByteArray::number(numero, 16).rightJustified(2, '0').toUpper();
        byte += RecordSMS("0001" + mr + "038121F30004F5" + testo.toHex().toUpper(), 1, 2);
    }
    // Makes sure the built file really passes the size named above before anything is loaded.
    QVERIFY(byte.size() > 50000);
    ScriviArchivio(byte);

    QVERIFY(CaricaArchivioSMS());

    QCOMPARE(NumArchivio, 100);
    QCOMPARE(ArchivioSMS[100].MR, uint8_t(100));
    QCOMPARE(ArchivioSMS[100].Testo, QString::fromLatin1(testo));
}

void TestArchivio::scritturaERilettura()
{
    // Appending to an archive that does not exist yet creates the file and marks the archive as
    // read.
    QVERIFY(AggiungiSMSArchivio(QString::fromLatin1(PDURicevuto), 0, 1));
    QVERIFY(AggiungiSMSArchivio(QString::fromLatin1(PDUSalvato), 1, 2));
    QCOMPARE(LeggiFile(), RecordSMS(PDURicevuto, 0, 1) + RecordSMS(PDUSalvato, 1, 2));
    QCOMPARE(NumArchivio, 2);
    QCOMPARE(ArchivioSMS[2].Testo, QStringLiteral("abc"));
    QVERIFY(ArchivioLetto);

    QVERIFY(SostituisciSMSArchivio(1, QString::fromLatin1(PDUInviato), 1, 3));
    QCOMPARE(LeggiFile(), RecordSMS(PDUInviato, 1, 3) + RecordSMS(PDUSalvato, 1, 2));
    QCOMPARE(ArchivioSMS[1].Testo, QStringLiteral("Ciao!"));
    QCOMPARE(ArchivioSMS[1].Stato, uint8_t(3));

    QVERIFY(CancellaSMSArchivio(1));
    QCOMPARE(LeggiFile(), RecordSMS(PDUSalvato, 1, 2));
    QCOMPARE(NumArchivio, 1);
    QCOMPARE(ArchivioSMS[1].Testo, QStringLiteral("abc"));
    // The entry freed by a delete goes back to empty, with a data length of 0.
    QCOMPARE(ArchivioSMS[2].LunghezzaDati, int16_t(0));

    QVERIFY(CancellaSMSArchivio(1));
    QCOMPARE(LeggiFile(), QByteArray());
    QCOMPARE(NumArchivio, 0);
    QCOMPARE(ArchivioSMS[1].LunghezzaDati, int16_t(0));

    // Reloads from bytes written directly, so the table reflects the file and not what the writers
    // left in memory.
    ScriviArchivio(RecordSMS(PDURicevuto, 0, 1) + RecordSMS(PDUSalvato, 1, 2));
    QVERIFY(CaricaArchivioSMS());
    QCOMPARE(ArchivioSMS[1].Testo, QStringLiteral("Hello"));
}

// Records a rewrite does not replace go back exactly as they were read, whatever their bytes.
void TestArchivio::recordIntattiByteperByte()
{
    // Lower-case hex, an unusual type and status 0xFF: a rewrite must not re-encode or normalise
    // these.
    const QByteArray insolito = RecordSMS(PDURicevuto.toLower(), 7, 0xFF);
    // A PDU with characters that are not hex, which the rewrite must also copy unchanged.
    const QByteArray nonEsadecimale = RecordSMS("05811*32F#00", 1, 2);
    ScriviArchivio(insolito + RecordSMS(PDUSalvato, 1, 2) + nonEsadecimale);
    QVERIFY(CaricaArchivioSMS());
    QCOMPARE(ArchivioSMS[1].Stato, uint8_t(0xFF));

    // Only record 2 is replaced; records 1 and 3 must come back exactly as they were read.
    QVERIFY(SostituisciSMSArchivio(2, QString::fromLatin1(PDUInviato), 1, 3));

    QCOMPARE(LeggiFile(), insolito + RecordSMS(PDUInviato, 1, 3) + nonEsadecimale);
}

void TestArchivio::scrittureRifiutate_data()
{
    QTest::addColumn<int>("operazione");
    QTest::addColumn<int>("indice");
    QTest::addColumn<QString>("pdu");
    QTest::addColumn<QByteArray>("cambiato"); // the file another program wrote after the load

    const QString valido = QString::fromLatin1(PDUSalvato);
    const QByteArray ricevuto = RecordSMS(PDURicevuto, 0, 1);
    const QByteArray salvato = RecordSMS(PDUSalvato, 1, 2);
    // An odd number of hex digits cannot make whole octets.
    QTest::newRow("append odd-length PDU")
        << int(Aggiungi) << 0 << valido.chopped(1) << QByteArray();
    // 512 hex digits are 256 octets, one past the limit.
    QTest::newRow("append PDU over 255 octets")
        << int(Aggiungi) << 0 << QString(512, u'0') << QByteArray();
    QTest::newRow("replace index 0") << int(Sostituisci) << 0 << valido << QByteArray();
    // Index 3 is past the two loaded records.
    QTest::newRow("replace past the end") << int(Sostituisci) << 3 << valido << QByteArray();
    QTest::newRow("replace with odd-length PDU")
        << int(Sostituisci) << 1 << valido.chopped(1) << QByteArray();
    QTest::newRow("delete index 0") << int(Cancella) << 0 << QString() << QByteArray();
    QTest::newRow("delete past the end") << int(Cancella) << 3 << QString() << QByteArray();
    // The file on disk has the two records swapped after the load, so record 1 no longer matches
    // what the table read.
    QTest::newRow("delete a record moved since the load")
        << int(Cancella) << 1 << QString() << salvato + ricevuto;
    // Same position and PDU, but the status differs from what was loaded.
    QTest::newRow("delete a record whose status changed since the load")
        << int(Cancella) << 2 << QString() << ricevuto + RecordSMS(PDUSalvato, 1, 3);
    QTest::newRow("replace a record removed since the load")
        << int(Sostituisci) << 2 << valido << ricevuto;
}

void TestArchivio::scrittureRifiutate()
{
    QFETCH(int, operazione);
    QFETCH(int, indice);
    QFETCH(QString, pdu);
    QFETCH(QByteArray, cambiato);
    ScriviArchivio(RecordSMS(PDURicevuto, 0, 1) + RecordSMS(PDUSalvato, 1, 2));
    QVERIFY(CaricaArchivioSMS());
    // Either the file exactly as loaded or the bytes another program wrote after the load, and
    // then written back to disk.
    const QByteArray prima = cambiato.isEmpty() ? LeggiFile() : cambiato;
    ScriviArchivio(prima);

    const bool riuscita = operazione == Aggiungi      ? AggiungiSMSArchivio(pdu, 1, 2)
                          : operazione == Sostituisci ? SostituisciSMSArchivio(indice, pdu, 1, 2)
                                                      : CancellaSMSArchivio(indice);

    QVERIFY(!riuscita);
    // A refused write leaves the file byte for byte as it was before the call.
    QCOMPARE(LeggiFile(), prima);
    // The table shows what the file holds.
    QCOMPARE(NumArchivio, prima.count("<SMS>"));
}

// Builds a test runner with no GUI application.
QTEST_GUILESS_MAIN(TestArchivio)
#include "tst_archivio.moc"
