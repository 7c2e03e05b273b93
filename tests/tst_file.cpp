// The files the program reads and writes. What is no regular file, or is longer than a file of
// its kind can be, is refused at once, told of with why, and never written over; a write that
// cannot be completed leaves the old file whole and is told of; the program's own files that hold
// messages or numbers, and its folders, are its user's alone.

#include "archivio.h"
#include "bancointero.h"
#include "catalogo.h"
#include "dialoghi.h"
#include "dialogosms.h"
#include "filediprova.h"
#include "fileinteri.h"
#include "fileprom.h"
#include "filerubrica.h"
#include "frmconfig.h"
#include "frmlang.h"
#include "frmlistd.h"
#include "frmmain.h"
#include "immaginelogo.h"
#include "listedistribuzione.h"
#include "oggetti.h"
#include "operatori.h"
#include "programma.h"
#include "risposte.h"
#include "rubrica.h"
#include "statobase.h"
#include "trasferimento.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QtTest>

#include <functional>
#include <memory>
#include <optional>

namespace {

// A file where a reader looks for it, made into something that is not what the reader takes.
using Creazione = std::function<bool(const QString& percorso)>;
// A reader run on its file, telling why it did not read it.
using Lettore = std::function<void(const QString& percorso, FileRifiutato* rifiuto)>;

const QString UnSMS = QStringLiteral("0011000B913933123456F70000AA00");
// To +39333123456, valid 24 hours, report asked: "Ciao!".
const QByteArray Ciao = "079193339506690031FF0B919333133254F60000A705C374F81D02";

// Longer than a file of any kind the program reads; sparse, so it costs no disk.
constexpr qint64 TroppiByte = 32 * 1024 * 1024;

// Makes a folder at the reader's path; mkdir fails when anything is already there, so a row never
// runs on a leftover.
bool Cartella(const QString& p)
{
    return QDir().mkdir(p);
}

bool Lungo(const QString& p)
{
    QFile file(p);
    // Opening write-only empties any old file, and resize then makes it TroppiByte long (32 MiB)
    // without writing the bytes; the row stands only if both steps succeed.
    return file.open(QIODevice::WriteOnly) && file.resize(TroppiByte);
}

bool Illeggibile(const QString& p)
{
    // Leaves the owner only write permission, so a read fails unless the user reads past
    // permissions; fileNonRegolari checks for that by opening the file itself and skips if it can.
    return Scrivi(p, "x") && QFile::setPermissions(p, QFile::WriteOwner);
}

// Never a change of mode: through a link it would change the device's.
void Togli(const QString& p)
{
    // QFile::remove takes away a file, or a link itself rather than what it points to; only when
    // that fails is the path removed as an empty folder.
    if (!QFile::remove(p))
        QDir().rmdir(p);
}

QString Modo(const QString& p)
{
    struct stat stato {};
    // stat follows links. Only the permission bits are kept, written in octal, e.g. "600"; a path
    // stat cannot reach gives an empty string, which matches no expected mode.
    return stat(QFile::encodeName(p).constData(), &stato) == 0
               ? QString::number(stato.st_mode & 0777, 8)
               : QString();
}

QString ModoConsueto()
{
    // The process mask can only be read by setting a new one, so it is set to 0 here and put back
    // on the next line.
    const mode_t maschera = umask(0);
    umask(maschera);
    // The mode a plain new file gets: with a mask of 022, 0666 & ~022 is 0644, and the result is
    // "644".
    return QString::number(0666 & ~maschera, 8);
}

QString TestoAvviso(const QString& percorso, int perche)
{
    // The text of a refused-file notice: Msg(822) and the path, the catalogue text for the reason
    // (823 or 824 at start-up), then Msg(826), one per line.
    return Msg(822) + percorso + "\n" + Msg(perche) + "\n" + Msg(826);
}

using Scrittura = std::function<bool(Rubrica&)>;

void SvuotaCartellaProgramma()
{
    // Removes only files, not folders, so each row that calls it leaves no program file behind for
    // the next.
    for (const QString& file : QDir(CartellaProgramma()).entryList(QDir::Files))
        QFile::remove(FileProgramma(file));
}

// How a write fails: the disk has no room left for it, which a limit on the size of the files the
// process writes stands for, whoever the user is; or the folder takes no file.
enum class Guasto { DiscoPieno, CartellaProtetta };

// Set in the process a row of a full disk runs in: the limit binds nothing else.
constexpr char ProcessoDelLimite[] = "QUORNA_TEST_LIMITE_FILE";
// The file size limit, in bytes, used for full-disk rows; each write the rows make is meant to be
// longer, e.g. the 64 bytes of "the writer".
constexpr rlim_t ByteLiberi = 16;

// A road that writes a file, as the user takes it, once the program is loaded over the old file.
struct Strada {
    // Runs once the main window is loaded over the old file, before the file's bytes and the view
    // are recorded, and before any fault is set.
    std::function<void()> prepara;
    // The step that must fail: it runs with the fault in place.
    std::function<void()> percorri;
    // What the program shows of the file: after a failed write, what it showed before.
    std::function<QStringList()> mostra = [] { return QStringList(); };
};

QString NonScritto(const QString& percorso)
{
    // The notice for a file not written: Msg(900) and the path, then Msg(901) on its own line;
    // other rows put their own lead line before it.
    return Msg(900) + percorso + "\n" + Msg(901);
}

// A favourite logo's file, all of one colour.
QByteArray LogoDi(Qt::GlobalColor colore)
{
    // 97 by 26 pixels, filled with one colour, so mostraPreferito's pixel at (0, 0) tells a black
    // logo from a white one.
    QImage logo(97, 26, QImage::Format_RGB32);
    logo.fill(colore);
    return BitmapLogo(logo);
}

QStringList TestiArchivio()
{
    QStringList testi;
    // Archive entries are numbered from 1 to NumArchivio inclusive; with none archived the list is
    // empty.
    for (int i = 1; i <= NumArchivio; ++i)
        testi << ArchivioSMS[i].Testo;
    return testi;
}

} // namespace

// Each type used as a QTest column and read back with QFETCH needs its metatype declared.
Q_DECLARE_METATYPE(Creazione)
Q_DECLARE_METATYPE(Lettore)
Q_DECLARE_METATYPE(Scrittura)
Q_DECLARE_METATYPE(MotivoFileRifiutato)
Q_DECLARE_METATYPE(Guasto)
Q_DECLARE_METATYPE(Strada)

class TstFile : public QObject, private BancoIntero {
    Q_OBJECT

    QString cartellaUtente;

    // The static_cast does no check at run time: finestra->oggetti must hold an Oggetti for
    // PrefSlot and the favourite calls to be reached.
    Oggetti& oggetti() const { return static_cast<Oggetti&>(*finestra->oggetti); }

    // Adds one row for each of the seven readers below, for one kind of bad file; tags read as "a
    // pipe, phonebook". The five kinds in fileNonRegolari_data make 35 rows.
    void addLettori(const char* tipo, const Creazione& crea, MotivoFileRifiutato motivo)
    {
        const auto riga = [&](const char* lettore, const QString& percorso, const Lettore& leggi) {
            QTest::addRow("%s, %s", tipo, lettore) << crea << percorso << leggi << motivo;
        };
        riga("archive", PercorsoArchivio(), [](const QString&, FileRifiutato* r) {
            // The archive loader takes no refusal argument; the refusal is read back from
            // IlleggibileDaSegnalare, and an empty FileRifiutato when there is none, so the row's
            // path check then fails.
            CaricaArchivioSMS();
            *r = IlleggibileDaSegnalare().value_or(FileRifiutato{});
        });
        // These readers match the Lettore signature and are passed as they are.
        riga("phonebook", FileProgramma("Quorna.rub"), CaricaFileRubrica);
        riga("operators", FileProgramma("reti.op"), CaricaFileOperatori);
        riga("distribution lists", FileProgramma("distrib.lst"),
             [](const QString&, FileRifiutato* r) { CaricaFileListeD(r); });
        riga("reminders", QDir(cartellaUtente).filePath("agenda.cal"), CaricaFileProm);
        riga("favourite logo", FileProgramma("logo5.bmp"), CaricaImmagine);
        // A writer stands in the reader's place: writing a melody must refuse the path in the same
        // way, with empty data.
        riga("melody to send", QDir(cartellaUtente).filePath("melodia.mid"),
             [](const QString& p, FileRifiutato* r) { ScriviMidi(p, {}, r); });
    }

    // Runs the current row again in a process of its own, whose result is the row's.
    static void inUnProcessoASe()
    {
        // Runs the same test binary again with the argument "function:tag", so that only the
        // current row runs there.
        QProcess processo;
        // Output and errors are merged so that all of it can be printed when the child fails.
        processo.setProcessChannelMode(QProcess::MergedChannels);
        QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
        // The variable tells scritturaFallita it already runs in the limited process, so it does
        // not start another one.
        ambiente.insert(ProcessoDelLimite, QStringLiteral("1"));
        processo.setProcessEnvironment(ambiente);
        processo.start(QCoreApplication::applicationFilePath(),
                       {QString::fromLatin1(QTest::currentTestFunction()) + u':'
                        + QString::fromUtf8(QTest::currentDataTag())});
        // The child has four minutes; the row passes only on a normal exit with code 0.
        const bool riuscito = processo.waitForFinished(4 * 60 * 1000)
                              && processo.exitStatus() == QProcess::NormalExit
                              && processo.exitCode() == 0;
        if (!riuscito)
            qInfo().noquote() << processo.readAll();
        QVERIFY(riuscito);
    }

private slots:
    void initTestCase()
    {
        // The catalogue is loaded before any row, since the rows compare Msg texts.
        QVERIFY(CatalogoMessaggi::Carica());
        // The folder for files outside the program's folder; cartelle also stops climbing there.
        cartellaUtente = qEnvironmentVariable("QUORNA_TEST_ROOT");
        StatoDiPartenza();
    }

    void fileNonRegolari_data()
    {
        QTest::addColumn<Creazione>("crea");
        QTest::addColumn<QString>("percorso");
        QTest::addColumn<Lettore>("leggi");
        QTest::addColumn<MotivoFileRifiutato>("motivo");
        // Each kind of bad file is paired with the reason every reader must give for it.
        addLettori("a folder", Cartella, MotivoFileRifiutato::NonRegolare);
        addLettori("a pipe", Pipe, MotivoFileRifiutato::NonRegolare);
        addLettori("a link to /dev/zero", LinkAZero, MotivoFileRifiutato::NonRegolare);
        addLettori("an over-long file", Lungo, MotivoFileRifiutato::TroppoLungo);
        addLettori("no read permission", Illeggibile, MotivoFileRifiutato::Illeggibile);
    }

    // Refused at once, with why, and nothing written in its place.
    void fileNonRegolari()
    {
        QFETCH(Creazione, crea);
        QFETCH(QString, percorso);
        QFETCH(Lettore, leggi);
        QFETCH(MotivoFileRifiutato, motivo);
        // If the bad file cannot be made, the row fails, because the reader would not meet what
        // the row names.
        QVERIFY(crea(percorso));
        // The scope guard runs even when a QVERIFY or QSKIP returns early, so no bad file is left
        // at a path another row reads.
        const auto ripristina = qScopeGuard([&] {
            Togli(percorso);
            // A read that finds it gone forgets its refusal; the archive's notice ends with a
            // read that takes the file.
            LeggiFileIntero(percorso, 0);
            CaricaArchivioSMS();
            Togli(PercorsoArchivio());
        });
        // A user who can open a file with no read permission, such as root, cannot show the
        // refusal.
        if (motivo == MotivoFileRifiutato::Illeggibile && QFile(percorso).open(QIODevice::ReadOnly))
            QSKIP("this user reads files without read permission");
        // Taken before the read, so the refused write below is shown to leave the file exactly as
        // it was.
        const QString prima = ImprontaFile(percorso);

        FileRifiutato rifiuto;
        leggi(percorso, &rifiuto);
        QCOMPARE(rifiuto.percorso, percorso);
        QCOMPARE(rifiuto.motivo, motivo);
        // A refused path must be refused for writing too, not replaced.
        QVERIFY(!ScriviFileIntero(percorso, "x"));
        QCOMPARE(ImprontaFile(percorso), prima);
    }

    // The files the program reads by itself at start: each refused one is told of once, with
    // why; the favourite logo in its exact name is shown, one in another letter case is not.
    void fileRifiutatiAllAvvio()
    {
        // Records each notice box shown while it lives, in order.
        RisposteFinte utente;
        // With automatic loading on, the phonebook and the operators are read at start-up along
        // with the logos and the archive.
        Opzioni.AutoLoadRub = 1;
        Opzioni.AutoLoadOPsList = 1;
        const QString logo7 = FileProgramma("logo7.bmp");
        const QString rubrica = FileProgramma("Quorna.rub");
        const QString operatori = FileProgramma("reti.op");
        const QString logo5 = FileProgramma("logo5.bmp");
        const QString logo6 = FileProgramma("LOGO6.bmp");
        const auto ripristina = qScopeGuard([&] {
            for (const QString& file :
                 {logo5, logo6, logo7, PercorsoArchivio(), rubrica, operatori})
                Togli(file);
            Opzioni = Impostazioni{};
        });
        // One bad file of a different kind for each start-up read: a folder, a pipe, a link to
        // /dev/zero and an over-long file.
        QVERIFY(Cartella(logo7) && Pipe(PercorsoArchivio()) && LinkAZero(rubrica)
                && Lungo(operatori));
        QImage logo(97, 26, QImage::Format_RGB32);
        logo.fill(Qt::black);
        // Two valid logos: only the one in the exact name "logo5.bmp" is expected to show.
        QVERIFY(logo.save(logo5, "BMP") && logo.save(logo6, "BMP"));

        frmMain* finestra = CaricaFinestraPrincipale();
        // The expected order is logo, archive, phonebook, operators; the archive's notice has its
        // own first and last lines, Msg(800) and Msg(801).
        QCOMPARE(utente.testi(),
                 (QStringList{TestoAvviso(logo7, 823),
                              Msg(800) + PercorsoArchivio() + "\n" + Msg(823) + "\n" + Msg(801),
                              TestoAvviso(rubrica, 823), TestoAvviso(operatori, 824)}));
        QVERIFY(!finestra->PicLogoOp[5]->pixmap().isNull());
        QVERIFY(finestra->PicLogoOp[6]->pixmap().isNull());
        // Read again, they are not told of twice.
        finestra->rubrica->CaricaFileRubrica(rubrica);
        finestra->impostazioni->CaricaFileOperatori(operatori);
        finestra->oggetti->CaricaPreferiti();
        // Reading the three files again adds no box, so the count stays at the four of start-up.
        QCOMPARE(utente.boxes.size(), 4);
        // The window from CaricaFinestraPrincipale is deleted here by the test.
        delete finestra;
    }

    void modi_data()
    {
        QTest::addColumn<Scrittura>("scrivi");
        QTest::addColumn<QString>("percorso");
        QTest::addColumn<QString>("modo");
        const auto riga
            = [](const char* nome, const QString& percorso, const QString& modo,
                 const Scrittura& scrivi) { QTest::newRow(nome) << scrivi << percorso << modo; };
        const auto archivia = [] { return AggiungiSMSArchivio(UnSMS, 1, 2); };
        riga("archive, written 0644 before", PercorsoArchivio(), "600", [archivia](Rubrica&) {
            // The archive is made 0644 first, so the row shows that a later write narrows the mode
            // to 600 and does not just set it on creation.
            return Scrivi(PercorsoArchivio(), {})
                   && chmod(QFile::encodeName(PercorsoArchivio()).constData(), 0644) == 0
                   && archivia();
        });
        // Junk in the archive: the expected mode is that of the damaged original, kept under the
        // ".damaged" name.
        riga("original of a damaged archive", PercorsoArchivio() + ".damaged", "600",
             [archivia](Rubrica&) { return Scrivi(PercorsoArchivio(), "junk") && archivia(); });
        riga("default phonebook", Rubrica::FileRubricaPredefinito(), "600",
             [](Rubrica& r) { return r.SalvaFileRubrica(Rubrica::FileRubricaPredefinito()); });
        riga("distribution lists", FileProgramma("distrib.lst"), "600", [](Rubrica&) {
            ListeDistribuzione = {{NomeLista("Amici"), {}}};
            return SalvaFileListeD();
        });
        const QString utente = QDir(cartellaUtente).filePath("mia.rub");
        // A file saved where the user chose gets the mode a new file takes under the current mask,
        // not 600.
        riga("phonebook the user saves", utente, ModoConsueto(),
             [utente](Rubrica& r) { return r.SalvaFileRubrica(utente); });
        const QString testo = QDir(cartellaUtente).filePath("mia.txt");
        riga("text export", testo, ModoConsueto(),
             [testo](Rubrica& r) { return r.SalvaFileRubricaTxt(testo); });
    }

    // Messages and numbers in the program's folder are readable by their user only; a file the
    // user saves takes the usual mode.
    void modi()
    {
        QFETCH(Scrittura, scrivi);
        QFETCH(QString, percorso);
        QFETCH(QString, modo);
        Telefono.RubLetta.fill(true);
        Telefono.SMSCLetto = true;
        frmMain finestra;
        Rubrica rubrica(finestra);
        QVERIFY(scrivi(rubrica));
        QCOMPARE(Modo(percorso), modo);
        // Only the program's folder is emptied; the files in the user's folder are written over by
        // later rows.
        SvuotaCartellaProgramma();
    }

    void scritturaFallita_data()
    {
        QTest::addColumn<Guasto>("guasto");
        QTest::addColumn<QString>("percorso");
        QTest::addColumn<QByteArray>("vecchio");
        QTest::addColumn<Strada>("strada");
        QTest::addColumn<QString>("avviso");
        const auto riga
            = [](const char* nome, Guasto guasto, const QString& percorso,
                 const QByteArray& vecchio, const Strada& strada, const QString& avviso) {
                  QTest::newRow(nome) << guasto << percorso << vecchio << strada << avviso;
              };
        const QString scritto = QDir(cartellaUtente).filePath("scritto.txt");
        // The 64 bytes exceed the 16 the limit allows, so the write must fail and fill nonScritto,
        // which is then shown to the user.
        riga("the writer", Guasto::DiscoPieno, scritto, "the old file",
             {[] {},
              [scritto] {
                  FileRifiutato nonScritto;
                  QVERIFY(!ScriviFileIntero(scritto, QByteArray(64, 'x'), Accesso::Consueto,
                                            &nonScritto));
                  SegnalaFileNonScritto(nonScritto);
              }},
             NonScritto(scritto));

        const QString archivio = PercorsoArchivio();
        // The archive's old bytes: one record, and the view before the write shows it.
        const QByteArray unoInArchivio = RecordSMS(UnSMS.toLatin1(), 1, 2);
        const QString archivioNonScritto = "\n" + NonScritto(archivio);
        const auto mostraArchivio = [this] { return righe() + TestiArchivio(); };
        // The dialog's actions are arranged first, and then apri opens the dialog.
        const auto salvaDalDialogo = [this](const std::function<void()>& apri) {
            NelDialogoSMS(finestra, [](frmSMS* dialogo) {
                dialogo->txtNum->setText("0612345678");
                dialogo->txtMess->setPlainText("Nuovo");
                dialogo->pSalva->click();
            });
            apri();
        };
        riga("archive, a message saved from the compose dialog", Guasto::DiscoPieno, archivio,
             unoInArchivio,
             {[this] { clic("SMS_ARC"); },
              [this, salvaDalDialogo] {
                  // InviaSMS with these arguments opens the compose dialog, whose Save then tries
                  // to store the message in the archive.
                  salvaDalDialogo([this] { finestra->messaggi->InviaSMS(false, true); });
              },
              mostraArchivio},
             Msg(397) + archivioNonScritto);
        riga("archive, a message edited in the compose dialog", Guasto::DiscoPieno, archivio,
             unoInArchivio,
             {[this] {
                  clic("SMS_ARC");
                  scegliRiga("01");
              },
              [this, salvaDalDialogo] {
                  salvaDalDialogo([this] { finestra->messaggi->EditSMS(); });
              },
              mostraArchivio},
             Msg(397) + archivioNonScritto);
        riga("archive, a message of the phone saved in it", Guasto::DiscoPieno, archivio,
             unoInArchivio,
             {[this] {
                  connettiDallaBarra();
                  clic("SMS_IN");
                  scegliRiga("01");
              },
              [this] {
                  // The Yes is queued before the question is asked.
                  risposte->pulsantiDaPremere << QMessageBox::Yes;
                  finestra->messaggi->SalvaSMS();
              },
              mostraArchivio},
             Msg(273) + archivioNonScritto);
        // Two records, so the delete has a shorter archive to write.
        riga("archive, a message deleted", Guasto::DiscoPieno, archivio,
             unoInArchivio + RecordSMS(Ciao, 1, 2),
             {[this] {
                  clic("SMS_ARC");
                  scegliRiga("01");
              },
              [this] {
                  risposte->pulsantiDaPremere << QMessageBox::Yes;
                  finestra->messaggi->DelSMS();
              },
              mostraArchivio},
             Msg(113) + archivioNonScritto);

        const QString liste = FileProgramma("distrib.lst");
        const QByteArray dueListe
            = ScriviVoceFile({0, "Amici", {}, 0}) + ScriviVoceFile({0, "Colleghi", {}, 0});
        // A list deleted in the editor, closed; the editor opened again shows the lists the file
        // holds.
        const Strada togliLista{[] {},
                                [] {
                                    // Row 1 of two is deleted and the editor accepted, which tries
                                    // to write one list.
                                    frmListD editor(0, nullptr);
                                    editor.Liste->setCurrentRow(1);
                                    editor.pElimina_Click();
                                    editor.done(QDialog::Accepted);
                                },
                                [] {
                                    // Opened again, the editor shows its label and the lists; the
                                    // result must match what it showed before the failed write.
                                    frmListD editor(-1, nullptr);
                                    QStringList mostrato{editor.labListe->text()};
                                    for (int i = 0; i < editor.Liste->count(); ++i)
                                        mostrato << editor.Liste->item(i)->text();
                                    return mostrato;
                                }};
        const QString listeNonSalvate = Msg(970) + "\n" + NonScritto(liste);
        riga("distribution lists, from their editor", Guasto::DiscoPieno, liste, dueListe,
             togliLista, listeNonSalvate);
        riga("distribution lists, in a folder that takes no file", Guasto::CartellaProtetta, liste,
             dueListe, togliLista, listeNonSalvate);
        // In the compose dialog, "Piena" is deleted and a member added to "Calcetto": the file
        // keeps neither change, and the dialog then shows no list rather than another one.
        QByteArray piena = ScriviVoceFile({MaxMembri, "Piena", {}, 0});
        for (int i = 0; i < MaxMembri; ++i)
            piena += ScriviVoceFile({0, "X", "1", 0});
        // Shared, so every copy of the lambdas below fills and reads the same list.
        const auto listaScelta = std::make_shared<QStringList>();
        riga("distribution lists, one chosen in the compose dialog", Guasto::DiscoPieno, liste,
             piena + ScriviVoceFile({0, "Calcetto", {}, 0}),
             {[] {
                  // One contact in the first set gives the list editor someone to add.
                  Telefono.RubLetta[0] = true;
                  Telefono.RubTotale[0] = 1;
                  Telefono.Rubrica[0][1] = {"1", "Gino", "+39333123456", false};
              },
              [this, listaScelta] {
                  NelDialogoSMS(finestra, [listaScelta](frmSMS* dialogo) {
                      dialogo->optLD[1]->click();
                      ConDialogo([dialogo] { dialogo->pEditList->click(); },
                                 [](QDialog& dialogoListe) {
                                     auto& editor = static_cast<frmListD&>(dialogoListe);
                                     // After row 0 ("Piena") is deleted, row 0 becomes "Calcetto",
                                     // which gets the contact.
                                     editor.Liste->setCurrentRow(0);
                                     editor.pElimina_Click();
                                     editor.Liste->setCurrentRow(0);
                                     editor.listRubrica->setCurrentItem(
                                         editor.listRubrica->topLevelItem(0));
                                     editor.Aggiungi();
                                 },
                                 {dialogo});
                      // Nothing is recorded when the dialog has no list chosen, so both the view
                      // before and the view after are empty lists, as expected.
                      if (dialogo->cmbListe->currentIndex() >= 0)
                          *listaScelta << dialogo->cmbListe->currentText();
                  });
                  finestra->messaggi->InviaSMS(false, true);
              },
              [listaScelta] { return *listaScelta; }},
             listeNonSalvate);

        const QString promemoria = QDir(cartellaUtente).filePath("agenda.cal");
        riga("reminders, saved to a file", Guasto::DiscoPieno, promemoria, "old alarms",
             {[this] {
                  // The reminders view needs the phone connected first.
                  connettiDallaBarra();
                  clic("CAL");
              },
              [this, promemoria] {
                  risposte->fileDaScegliere << promemoria;
                  finestra->oggetti->SalvaProm();
              }},
             Msg(321) + promemoria + "\n" + Msg(901));
        const QString testo = QDir(cartellaUtente).filePath("rubrica.txt");
        riga("phonebook, saved to a text file", Guasto::DiscoPieno, testo, "old phonebook",
             {[] {
                  Telefono.RubLetta.fill(true);
                  // One entry in the first set, and it is the only one in use.
                  Telefono.RubTotale[0] = Telefono.RubUsate[0] = 1;
                  Telefono.Rubrica[0][1] = {"1", "Gino", "+39333123456", false};
              },
              [this, testo] {
                  risposte->fileDaScegliere << testo;
                  finestra->rubrica->SalvaRubrica();
              }},
             Msg(259) + testo + "\n" + Msg(901));
        const QString rubrica = Rubrica::FileRubricaPredefinito();
        // With automatic saving on, the first showing writes the file; the second showing, under
        // the fault, must fail to write it again.
        riga("phonebook, saved again as the whole phonebook is shown", Guasto::DiscoPieno, rubrica,
             {},
             {[this] {
                  Opzioni.AutoSaveRub = 1;
                  connettiDallaBarra();
                  clic("RUB");
              },
              [this] { clic("RUB"); }},
             NonScritto(rubrica));
        const QString operatori = FileProgramma("reti.op");
        // Showing the network view writes the operators file, which the limit then stops.
        riga("operators, read for the network view", Guasto::DiscoPieno, operatori, "22201,TIM\r\n",
             {[this] { connettiDallaBarra(); }, [this] { clic("RETE"); }}, NonScritto(operatori));

        // Two dialogs store settings: the user is told once.
        const QString impostazioni = QSettings("Quorna", "Quorna").fileName();
        // The folder is made so that the old settings can be written there before the window
        // loads.
        QVERIFY(QDir().mkpath(QFileInfo(impostazioni).path()));
        riga("settings, from the settings and language dialogs", Guasto::DiscoPieno, impostazioni,
             "[Config]\nPorta=1\n",
             {[] {},
              [this] {
                  frmConfig config(*finestra->collegamento, finestra);
                  config.chkNoSS->setChecked(true);
                  // Both dialogs try to store the settings, yet the check asks for one notice; the
                  // setting in memory still takes the change.
                  config.cmdOK_Click();
                  frmLAng(finestra).reject();
                  QCOMPARE(Opzioni.SplashScreen, uint8_t(1));
              }},
             Msg(992) + "\n" + NonScritto(impostazioni));

        // The favourite slot shows what its file holds.
        const QString preferito = FileProgramma("logo5.bmp");
        const QString scelto = QDir(cartellaUtente).filePath("nuovo.bmp");
        const auto mostraPreferito = [this] {
            const QImage logo = finestra->PicLogoOp[5]->pixmap().toImage();
            // The logo's size and the colour of its first pixel are enough to tell the old black
            // logo from the new white one.
            return QStringList{DimensioniImmagine(logo), QColor(logo.pixel(0, 0)).name()};
        };
        // The chosen file is written before any fault is set, so only the copy into the program's
        // folder can fail.
        const Strada aggiungi{[scelto] { QVERIFY(Scrivi(scelto, LogoDi(Qt::white))); },
                              [this, scelto] {
                                  risposte->fileDaScegliere << scelto;
                                  oggetti().PrefSlot = 5;
                                  oggetti().AggiungiPreferito();
                              },
                              mostraPreferito};
        riga("favourite logo, added", Guasto::DiscoPieno, preferito, LogoDi(Qt::black), aggiungi,
             NonScritto(preferito));
        riga("favourite logo, added in a folder that takes no file", Guasto::CartellaProtetta,
             preferito, LogoDi(Qt::black), aggiungi, NonScritto(preferito));
        // Removing the favourite from a folder that takes no changes must fail, keep the file, and
        // keep the logo on show.
        riga("favourite logo, removed in a folder that takes no file", Guasto::CartellaProtetta,
             preferito, LogoDi(Qt::black),
             {[] {},
              [this] {
                  oggetti().PrefSlot = 5;
                  oggetti().EliminaPreferito();
              },
              mostraPreferito},
             Msg(961) + preferito + "\n" + Msg(951));
    }

    // A write that cannot be completed leaves the old file byte for byte, and the program shows
    // what the file still holds; the user is told which file was not written, and why.
    void scritturaFallita()
    {
        QFETCH(Guasto, guasto);
        QFETCH(QString, percorso);
        QFETCH(QByteArray, vecchio);
        QFETCH(Strada, strada);
        QFETCH(QString, avviso);
        // A full-disk row runs again in a child process, which gets the limit; this process only
        // waits for its result.
        if (guasto == Guasto::DiscoPieno && !qEnvironmentVariableIsSet(ProcessoDelLimite)) {
            inUnProcessoASe();
            return;
        }
        accendiDemo();
        // Folder permissions come back first, so that the removals after them can succeed.
        const auto ripristina = qScopeGuard([this, percorso] {
            QFile::setPermissions(CartellaProgramma(),
                                  QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
            spegni();
            QFile::remove(percorso);
            SvuotaCartellaProgramma();
        });
        QVERIFY(Scrivi(percorso, vecchio));
        // Loaded over the old file, so the program shows what that file holds.
        finestra = CaricaFinestraPrincipale();
        strada.prepara();
        // A failed QVERIFY inside a lambda returns only from that lambda, so the row stops here
        // instead.
        QVERIFY(!QTest::currentTestFailed());
        // Recorded after prepara, since preparing may itself write the file, as the automatic
        // phonebook save does.
        const QByteArray prima = Contenuto(percorso);
        const QStringList mostrato = strada.mostra();
        // Boxes shown while preparing are dropped, so only notices from the failing step count.
        risposte->boxes.clear();

        std::optional<DiscoPieno> pieno;
        if (guasto == Guasto::DiscoPieno) {
            // pieno stays in scope to the end of the function, so the limit covers everything that
            // follows.
            QVERIFY(pieno.emplace(ByteLiberi).attivo);
        } else {
            // Read and enter only; a user who can still write there, such as root, cannot show the
            // failure.
            QVERIFY(QFile::setPermissions(CartellaProgramma(), QFile::ReadOwner | QFile::ExeOwner));
            if (Scrivi(FileProgramma("prova"), "x"))
                QSKIP("this user writes in a folder without write permission");
        }
        strada.percorri();
        // The notice may arrive after the step returns, so it is polled.
        QTRY_COMPARE(avvisi(), QStringList{avviso});
        QCOMPARE(Contenuto(percorso), prima);
        QCOMPARE(strada.mostra(), mostrato);
    }

    // Every folder the program makes for its files is its user's alone.
    void cartelle()
    {
        const QByteArray dati = qgetenv("XDG_DATA_HOME");
        const QString nuova = cartellaUtente + "/nuova";
        // The data folder is set to a new path under the user folder only while CartellaProgramma
        // builds its path, and is put back on the next line.
        qputenv("XDG_DATA_HOME", QFile::encodeName(nuova + "/dati"));
        const QString programma = CartellaProgramma();
        qputenv("XDG_DATA_HOME", dati);
        QVERIFY(programma.startsWith(nuova));
        // Climbs from the program's folder up the parents to, but not including, the user folder,
        // e.g. nuova/dati/… then nuova; each one must be mode 700.
        for (QString cartella = programma; cartella != cartellaUtente;
             cartella = QFileInfo(cartella).path())
            QCOMPARE(Modo(cartella), QStringLiteral("700"));
    }
};

// The generated main reads the "function:tag" argument that inUnProcessoASe passes to run one row.
QTEST_MAIN(TstFile)
#include "tst_file.moc"
