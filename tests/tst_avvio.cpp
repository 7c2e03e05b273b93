// Start-up: the second copy, or a start with no room for its lock, refused without touching the
// store, the splash and its hand-over, and a start with no display to open a window on.

#include "catalogo.h"
#include "filediprova.h"
#include "frmi.h"
#include "frmmain.h"
#include "globali.h"
#include "risposte.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QLabel>
#include <QLockFile>
#include <QProcess>
#include <QSettings>
#include <QtTest>

#include <optional>

#include <unistd.h>

namespace {

// Looks a message number up in the catalogue's English texts; a number with no English text yields
// an empty string, so any expectation built from it loses that part rather than failing here.
QString inglese(int voce)
{
    return CatalogoMessaggi::TestoLingua(voce, CatalogoMessaggi::Inglese).value_or(QString());
}

// Returns the path of the file behind the program's settings store, so a test can compare its
// bytes before and after a start.
QString fileImpostazioni()
{
    return QSettings(QStringLiteral("Quorna"), QStringLiteral("Quorna")).fileName();
}

// Syncs right after writing, so a separate process started next reads the value from disk and not
// from a change still pending in this one.
void memorizza(const QString& chiave, const QString& valore)
{
    QSettings s(QStringLiteral("Quorna"), QStringLiteral("Quorna"));
    s.setValue(chiave, valore);
    s.sync();
}

// What stands at the lock's name, as a row of the lock's test plants it.
enum class AlNome { AltraCopia, DiscoPieno, Cartella, FileAltrui };

// A splash whose main window is a plain one, kept in `principale`.
struct Avvio {
    // Null until the splash runs its factory; the destructor deletes whatever it holds.
    frmMain* principale = nullptr;
    // The factory builds the main window, runs its load step and returns it; the lambda keeps the
    // address of this Avvio, so it fills in the `principale` of the object it was built in.
    frmI splash{[this] {
        principale = new frmMain;
        principale->Form_Load();
        return principale;
    }};
    // Deleting null does nothing, so this also holds where the splash never ran its factory.
    ~Avvio() { delete principale; }
};

} // namespace

// QtTest runs these slots in declaration order; the three that need the program's lock free come
// before senzaSplash and splashPoiFinestra, whose loads succeed.
class TstAvvio : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QApplication::setApplicationName(QStringLiteral("Quorna"));
        // Every expected text below is built from the catalogue, so the suite stops here if it
        // cannot load.
        QVERIFY(CatalogoMessaggi::Carica());
    }

    void copiaRifiutata_data()
    {
        QTest::addColumn<AlNome>("alNome");
        QTest::addColumn<QString>("testo");
        QTest::addColumn<QMessageBox::Icon>("icona");
        // The three failure rows share one lead: message 993, the lock path and a newline,
        // followed by a reason text of their own.
        const QString nonCreato = inglese(993) + PercorsoBloccoIstanza() + "\n";
        QTest::newRow("another copy holds the lock")
            << AlNome::AltraCopia << inglese(2) << QMessageBox::Information;
        QTest::newRow("no room for the lock")
            << AlNome::DiscoPieno << nonCreato + inglese(901) << QMessageBox::Warning;
        QTest::newRow("a folder at the lock's name")
            << AlNome::Cartella << nonCreato + inglese(823) << QMessageBox::Warning;
        QTest::newRow("another user's lock at its name")
            << AlNome::FileAltrui << nonCreato + inglese(951) << QMessageBox::Warning;
    }

    // A start that cannot take the program's lock ends without touching the store, saying why:
    // "running" only where a running copy holds it. Runs first, while this process does not hold
    // the lock yet.
    void copiaRifiutata()
    {
        QFETCH(AlNome, alNome);
        QFETCH(QString, testo);
        QFETCH(QMessageBox::Icon, icona);
        memorizza(QStringLiteral("General/Language"), QStringLiteral("1"));
        // Taken after the language is written, so the final comparison catches only writes made by
        // the refused start itself.
        const QByteArray prima = Contenuto(fileImpostazioni());
        const QString percorso = PercorsoBloccoIstanza();
        // A second lock object on the program's path; it locks only in the rows that need a live
        // holder, and its destructor unlocks when the slot ends.
        QLockFile altra(percorso);
        // The short-circuit keeps each plant to one check: other rows pass at once, and in this
        // row a failure to lock with no wait fails the test.
        QVERIFY(alNome != AlNome::AltraCopia || altra.tryLock(0));
        QVERIFY(alNome != AlNome::Cartella || QDir().mkdir(percorso));
        if (alNome == AlNome::FileAltrui) {
            // A lock a running process holds, as Qt writes it, but another user's file.
            QVERIFY(altra.tryLock(0));
            // Changing a file's owner to another user normally needs privilege, so this row fails
            // where the test lacks it.
            QVERIFY(::chown(QFile::encodeName(percorso).constData(), 65534, 65534) == 0);
        }

        // Collects the boxes the start raises; they are read back below through `utente.boxes`.
        RisposteFinte utente;
        bool caricata = false;
        // The factory only records that it ran; a refused start must return before reaching it.
        frmI splash([&] {
            caricata = true;
            return nullptr;
        });
        std::optional<DiscoPieno> pieno;
        // Built with 0 only in its own row, and its `attivo` flag is checked; the reset just after
        // the load keeps it around that one call.
        QVERIFY(alNome != AlNome::DiscoPieno || pieno.emplace(0).attivo);
        QVERIFY(!splash.Form_Load());
        pieno.reset();
        // rmdir removes only an empty directory, so in the rows without a folder it fails and
        // changes nothing.
        QDir().rmdir(percorso);
        QVERIFY(!caricata);
        // Exactly one box: the refusal is told once, with the program's name as its title.
        QCOMPARE(utente.boxes.size(), 1);
        QCOMPARE(utente.boxes[0].testo, testo);
        QCOMPARE(utente.boxes[0].titolo, QStringLiteral("Quorna"));
        QCOMPARE(utente.boxes[0].icona, icona);
        QCOMPARE(Contenuto(fileImpostazioni()), prima);
    }

    // Where no display answers, the program, not Qt, tells the user in one line what it tried and
    // ends with an error; where one of the two answers, it starts. Runs while no copy of the
    // program holds the lock, so that a start shows in it.
    void senzaSchermoLoDiceInUnaRiga_data()
    {
        QTest::addColumn<QStringList>("variabili");
        QTest::addColumn<QStringList>("argomenti");
        QTest::addColumn<QString>("riga");
        const QString sessione = QStringLiteral("Quorna needs a graphical desktop session: ");
        const auto muti = [&](const QString& provati) {
            return sessione + QStringLiteral("no display answers at ") + provati
                   + QStringLiteral(".\n");
        };
        // Built from this process's runtime directory, which the child also sees, since the
        // environment below removes only display variables.
        const QString wayland = QStringLiteral("the Wayland socket ")
                                + qEnvironmentVariable("XDG_RUNTIME_DIR") + QStringLiteral("/");
        const QString xMuto = QStringLiteral("the X display :4095");
        // An empty expected line marks the rows where the program must start instead of failing.
        const QString nessuno;
        QTest::newRow("no session")
            << QStringList() << QStringList()
            << sessione + QStringLiteral("neither DISPLAY nor WAYLAND_DISPLAY is set.\n");
        QTest::newRow("no X server at DISPLAY")
            << QStringList{QStringLiteral("DISPLAY=:4095")} << QStringList() << muti(xMuto);
        QTest::newRow("no socket at WAYLAND_DISPLAY")
            << QStringList{QStringLiteral("WAYLAND_DISPLAY=wayland-9")} << QStringList()
            << muti(wayland + QStringLiteral("wayland-9"));
        QTest::newRow("a Wayland session, no X server at DISPLAY")
            << QStringList{QStringLiteral("XDG_SESSION_TYPE=wayland"),
                           QStringLiteral("DISPLAY=:4095")}
            << QStringList() << muti(wayland + QStringLiteral("wayland-0 nor at ") + xMuto);
        QTest::newRow("xcb named, no X server at DISPLAY")
            << QStringList{QStringLiteral("QT_QPA_PLATFORM=xcb"), QStringLiteral("DISPLAY=:4095")}
            << QStringList() << muti(xMuto);
        QTest::newRow("xcb named, DISPLAY not set")
            << QStringList{QStringLiteral("QT_QPA_PLATFORM=xcb")} << QStringList()
            << muti(QStringLiteral("the X display (DISPLAY is not set)"));
        QTest::newRow("wayland named, no socket")
            << QStringList{QStringLiteral("QT_QPA_PLATFORM=wayland"),
                           QStringLiteral("DISPLAY=:4095")}
            << QStringList() << muti(wayland + QStringLiteral("wayland-0"));
        QTest::newRow("XCB named, as Qt takes it in any case")
            << QStringList{QStringLiteral("QT_QPA_PLATFORM=XCB"), QStringLiteral("DISPLAY=:4095")}
            << QStringList() << muti(xMuto);
        QTest::newRow("Wayland-EGL named, no socket")
            << QStringList{QStringLiteral("QT_QPA_PLATFORM=Wayland-EGL"),
                           QStringLiteral("DISPLAY=:4095")}
            << QStringList() << muti(wayland + QStringLiteral("wayland-0"));
        // Both platforms in the list are reported, in the order given; the option after the colon
        // does not change what is named.
        QTest::newRow("wayland, then xcb, named: neither answers")
            << QStringList{QStringLiteral("QT_QPA_PLATFORM=wayland;xcb:nograb"),
                           QStringLiteral("DISPLAY=:4095")}
            << QStringList() << muti(wayland + QStringLiteral("wayland-0 nor at ") + xMuto);
        // The command-line option takes precedence over the variable, so offscreen is not tried
        // and only X is named.
        QTest::newRow("-platform xcb over an offscreen QT_QPA_PLATFORM")
            << QStringList{QStringLiteral("QT_QPA_PLATFORM=offscreen"),
                           QStringLiteral("DISPLAY=:4095")}
            << QStringList{QStringLiteral("-platform"), QStringLiteral("xcb")} << muti(xMuto);
        QTest::newRow("offscreen named, no session")
            << QStringList{QStringLiteral("QT_QPA_PLATFORM=offscreen")} << QStringList() << nessuno;
        // Where this process has no DISPLAY, the entry becomes exactly "DISPLAY=" and the row is
        // skipped below.
        QTest::newRow("an X server beside no socket at WAYLAND_DISPLAY")
            << QStringList{QStringLiteral("DISPLAY=") + qEnvironmentVariable("DISPLAY"),
                           QStringLiteral("WAYLAND_DISPLAY=wayland-9")}
            << QStringList() << nessuno;
    }

    void senzaSchermoLoDiceInUnaRiga()
    {
        QFETCH(QStringList, variabili);
        QFETCH(QStringList, argomenti);
        QFETCH(QString, riga);
        // contains() matches whole entries, so the rows with ":4095" never match; the skip reason
        // can be replaced through QUORNA_SENZA_X.
        if (variabili.contains(QStringLiteral("DISPLAY=")))
            QSKIP(
                qPrintable(qEnvironmentVariable("QUORNA_SENZA_X", QStringLiteral("no X server"))));
        // Starts from this process's environment minus every variable that picks a display, so
        // each row sets exactly what it names.
        QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
        for (const char* nome : {"DISPLAY", "WAYLAND_DISPLAY", "WAYLAND_SOCKET", "XDG_SESSION_TYPE",
                                 "QT_QPA_PLATFORM"})
            ambiente.remove(QString::fromLatin1(nome));
        for (const QString& variabile : variabili)
            ambiente.insert(variabile.section(u'=', 0, 0), variabile.section(u'=', 1));
        // With a language stored the program takes its lock at once, without asking for one.
        memorizza(QStringLiteral("General/Language"), QStringLiteral("1"));
        QProcess programma;
        programma.setProcessEnvironment(ambiente);
        programma.start(QStringLiteral(QUORNA_PROGRAMMA), argomenti);
        if (riga.isEmpty()) {
            // The lock file appearing within 30 s shows the program got past its display check.
            QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(PercorsoBloccoIstanza()), 30000);
            QCOMPARE(programma.state(), QProcess::Running);
            // A killed program cannot remove its own lock, so the test deletes it and fails if it
            // was not there.
            programma.kill();
            QVERIFY(programma.waitForFinished(30000));
            QVERIFY(QFile::remove(PercorsoBloccoIstanza()));
            return;
        }
        QVERIFY(programma.waitForFinished(30000));
        QCOMPARE(programma.exitStatus(), QProcess::NormalExit);
        // The whole standard error must equal the one line; any further output, Qt's own included,
        // breaks the comparison.
        QCOMPARE(QString::fromLocal8Bit(programma.readAllStandardError()), riga);
        QCOMPARE(programma.exitCode(), 1);
    }

    void archivioNonRegolare_data()
    {
        QTest::addColumn<bool>("pipe");
        QTest::newRow("a pipe") << true;
        QTest::newRow("a link to /dev/zero") << false;
    }

    // The program started as its user starts it, with an archive that is no regular file: the
    // window comes, the user is told which file and why, and the file stays as it was. Runs
    // while this process does not hold the program's lock.
    void archivioNonRegolare()
    {
        QFETCH(bool, pipe);
        memorizza(QStringLiteral("General/Language"), QStringLiteral("1"));
        memorizza(QStringLiteral("General/SplashScreen"), QStringLiteral("1"));
        const QString archivio = FileProgramma(QStringLiteral("archivio.sms"));
        // An earlier start may have made the data folder and the archive in it.
        QVERIFY(QDir().mkpath(QFileInfo(archivio).path()));
        // Whatever an earlier start left at the path goes first, so the helper can create its own
        // special file there.
        QFile::remove(archivio);
        QVERIFY(pipe ? Pipe(archivio) : LinkAZero(archivio));
        // Removes the file on every way out of the slot, including a failed check, which returns
        // early.
        const auto togli = qScopeGuard([&] { QFile::remove(archivio); });
        const QString prima = ImprontaFile(archivio);
        // Expected as one run in the output: the "QMessageBox: Quorna: " lead, message 800 with
        // the path, then messages 823 and 801 on lines of their own.
        const QString avviso = QStringLiteral("QMessageBox: Quorna: ") + inglese(800) + archivio
                               + "\n" + inglese(823) + "\n" + inglese(801);

        QProcess programma;
        QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
        ambiente.insert(QStringLiteral("QT_PLUGIN_PATH"), QStringLiteral(QUORNA_PLUGIN));
        // The child loads the generic plugin osservatore from QUORNA_PLUGIN.
        ambiente.insert(QStringLiteral("QT_QPA_GENERIC_PLUGINS"), QStringLiteral("osservatore"));
        programma.setProcessEnvironment(ambiente);
        // Merged, so lines written to either stream arrive in one buffer.
        programma.setProcessChannelMode(QProcess::MergedChannels);
        programma.start(QStringLiteral(QUORNA_PROGRAMMA), {});
        // Kills the child on every way out, so no started copy outlives the slot.
        const auto ferma = qScopeGuard([&] {
            programma.kill();
            programma.waitForFinished();
        });
        QString visto;
        const QDeadlineTimer scadenza(30000);
        // Reads in 100 ms slices until both lines are seen, the child ends or 30 s pass; the text
        // accumulates because a line may arrive split across reads.
        while (!(visto.contains(QStringLiteral("frmMain: Quorna")) && visto.contains(avviso))
               && programma.state() != QProcess::NotRunning && !scadenza.hasExpired()) {
            programma.waitForReadyRead(100);
            visto += QString::fromUtf8(programma.readAll());
        }
        // On failure, everything read is printed, showing what came instead.
        QVERIFY2(visto.contains(QStringLiteral("frmMain: Quorna")), qPrintable(visto));
        QVERIFY2(visto.contains(avviso), qPrintable(visto));
        QCOMPARE(ImprontaFile(archivio), prima);
    }

    // With SplashScreen stored as "1" the load hands over at once: the factory runs, the splash
    // stays hidden and the main window is shown and enabled.
    void senzaSplash()
    {
        memorizza(QStringLiteral("General/SplashScreen"), QStringLiteral("1"));
        Avvio avvio;
        QVERIFY(avvio.splash.Form_Load());
        QVERIFY(avvio.principale);
        QVERIFY(!avvio.splash.isVisible());
        QVERIFY(avvio.principale->isVisible());
        QVERIFY(avvio.principale->isEnabled());
    }

    void splashPoiFinestra()
    {
        // With "0" the splash shows over a disabled main window and its timer runs; a click on the
        // title hides it, enables the window and stops the timer.
        memorizza(QStringLiteral("General/SplashScreen"), QStringLiteral("0"));
        Avvio avvio;
        frmI& splash = avvio.splash;
        frmMain*& principale = avvio.principale;
        QVERIFY(splash.Form_Load());
        QVERIFY(splash.isVisible());
        QVERIFY(!principale->isEnabled());
        QVERIFY(splash.Timer1.isActive());
        // Only the first 8 characters are compared, so the version number itself may be anything.
        QCOMPARE(splash.lblVersion->text().left(8), QStringLiteral("Version "));
        QTest::mouseClick(splash.lblTitle, Qt::LeftButton);
        QVERIFY(!splash.isVisible());
        QVERIFY(principale->isEnabled());
        QVERIFY(!splash.Timer1.isActive());
    }
};

// Including QApplication makes QTEST_MAIN create a QApplication before the slots run.
QTEST_MAIN(TstAvvio)
#include "tst_avvio.moc"
