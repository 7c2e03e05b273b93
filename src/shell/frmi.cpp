/*
 * Runs the program's start-up. It loads the settings, asks for a language when none is known,
 * installs Qt's own translations and takes the single-copy lock, then builds the main window
 * either directly or behind a splash window. The lock is a QLockFile kept in a function-local
 * static, so it lives until the process ends. When the lock cannot be taken, NessunaCopiaLoTiene
 * decides between another running copy and an unusable lock, and Form_Load shows the matching
 * message and returns false. Form_Unload is the single exit from the splash, reached from the
 * timer, a click, or directly when the splash is turned off.
 */
#include "frmi.h"

#include "catalogo.h"
#include "fileinteri.h"
#include "finestre.h"
#include "frmlang.h"
#include "frmmain.h"
#include "globali.h"
#include "immagini.h"
#include "impostazioni.h"
#include "interazione.h"
#include "versione.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLibraryInfo>
#include <QLocale>
#include <QLockFile>
#include <QStandardPaths>
#include <QSysInfo>
#include <QTranslator>
#include <QVBoxLayout>

#include <array>
#include <memory>
#include <utility>

#include <cerrno>
#include <csignal>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr int DurataSplashMs = 6000;
constexpr int VoceBloccoNonCreato = 993;

QString numeroVersione()
{
    return QStringLiteral("%1.%2.%3")
        .arg(QUORNA_VERSIONE_MAJOR)
        .arg(QUORNA_VERSIONE_MINOR)
        .arg(QUORNA_VERSIONE_REVISION);
}

// Why what stands at the lock's name, which Qt took for a lock it could not take, is held by no
// running copy of the program: not a file; another user's file; the lock of a copy of this
// machine that has ended, which Qt could not remove. None where a copy may hold it: a lock whose
// holder runs, or one whose holder is not known yet, as a copy starting this moment writes it.
std::optional<MotivoFileRifiutato> NessunaCopiaLoTiene(const QLockFile& blocco)
{
    struct stat stato {};
    // lstat judges a link at the lock's name as itself, so the link counts as not regular. When
    // nothing stands there now, the holder has just released it, and the result is treated as
    // another copy.
    if (::lstat(QFile::encodeName(PercorsoBloccoIstanza()).constData(), &stato) != 0)
        return std::nullopt;
    if (!S_ISREG(stato.st_mode))
        return MotivoFileRifiutato::NonRegolare;
    if (stato.st_uid != ::geteuid())
        return MotivoFileRifiutato::Rimozione;
    qint64 pid = 0;
    QString macchina;
    QString programma;
    // Unreadable lock info, or a pid not yet written, may be a copy writing the lock this very
    // moment.
    if (!blocco.getLockInfo(&pid, &macchina, &programma) || pid <= 0)
        return std::nullopt;
    // A holder is judged ended only when it ran on this host (or no host was recorded) and kill
    // with signal 0 fails with ESRCH; EPERM means a process still exists.
    const bool finita = (macchina.isEmpty() || macchina == QSysInfo::machineHostName())
                        && ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH;
    return finita ? std::optional(MotivoFileRifiutato::Rimozione) : std::nullopt;
}

} // namespace

// When there is no runtime folder, the effective uid goes into the name: uid 1000 gives
// quorna-1000.lock.
QString PercorsoBloccoIstanza()
{
    const QString cartella = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    // The temporary folder is everyone's: another user's lock there must not stop this user.
    if (cartella.isEmpty())
        return QDir(QDir::tempPath()).filePath(QStringLiteral("quorna-%1.lock").arg(::geteuid()));
    return QDir(cartella).filePath(QStringLiteral("quorna.lock"));
}

EsitoBloccoIstanza PrendiBloccoIstanza()
{
    // The first success keeps the lock for the life of the process; any later call returns Preso
    // without touching the file.
    static std::unique_ptr<QLockFile> blocco;
    if (blocco)
        return {};
    const QString percorso = PercorsoBloccoIstanza();
    auto candidato = std::make_unique<QLockFile>(percorso);
    // Age alone never makes the lock stale, and tryLock(0) makes a single attempt without waiting.
    candidato->setStaleLockTime(0);
    if (candidato->tryLock(0)) {
        blocco = std::move(candidato);
        return {};
    }
    // Errors other than LockFailedError, such as missing rights or no room in the folder, are
    // reported as a refused write of the lock's path.
    if (candidato->error() != QLockFile::LockFailedError)
        return {BloccoIstanza::NonCreato, FileRifiutato{percorso, MotivoFileRifiutato::Scrittura}};
    if (const std::optional<MotivoFileRifiutato> motivo = NessunaCopiaLoTiene(*candidato))
        return {BloccoIstanza::NonCreato, FileRifiutato{percorso, *motivo}};
    return {BloccoIstanza::AltraCopia, std::nullopt};
}

void ApplicaTraduzioniQt()
{
    // Dates and month names follow the language of the captions.
    static const std::array<QLocale::Language, 3> lingue{QLocale::Italian, QLocale::English,
                                                         QLocale::French};
    // Values beyond 2 leave the default locale as it was.
    if (Opzioni.Lingua < lingue.size())
        QLocale::setDefault(QLocale(lingue[Opzioni.Lingua]));
    static QTranslator* traduttore = nullptr;
    // The previous translator is removed first, so switching language never leaves two installed.
    if (traduttore) {
        QCoreApplication::removeTranslator(traduttore);
        delete traduttore;
        traduttore = nullptr;
    }
    // English installs no translator, since Qt's own texts are English.
    const char* codice = Opzioni.Lingua == 0 ? "it" : Opzioni.Lingua == 2 ? "fr" : nullptr;
    if (!codice)
        return;
    auto* nuovo = new QTranslator;
    // A missing translation file silently leaves Qt's English texts.
    if (nuovo->load(QStringLiteral("qtbase_") + QLatin1String(codice),
                    QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QCoreApplication::installTranslator(nuovo);
        traduttore = nuovo;
    } else {
        delete nuovo;
    }
}

frmI::frmI(std::function<frmMain*()> carica) : caricaMain(std::move(carica))
{
    setWindowFlags(Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    setAttribute(Qt::WA_DeleteOnClose, false);
    auto* colonna = new QVBoxLayout(this);
    colonna->setContentsMargins(24, 20, 24, 20);
    picIcon = new QLabel(this);
    picIcon->setPixmap(Figura(QStringLiteral("quorna-64")));
    lblTitle = new QLabel(this);
    QFont titolo = lblTitle->font();
    titolo.setPointSize(titolo.pointSize() * 2);
    titolo.setBold(true);
    lblTitle->setFont(titolo);
    lblVersion = new QLabel(this);
    lblDescription = new QLabel(QStringLiteral("S25 phone manager"), this);
    labEmail = new QLabel(QStringLiteral("Quorna"), this);
    for (QLabel* label : {picIcon, lblTitle, lblVersion, lblDescription, labEmail}) {
        label->setTextFormat(Qt::PlainText);
        label->setAlignment(Qt::AlignCenter);
        colonna->addWidget(label);
    }
    // A plain widget paints no style sheet background or border unless told to.
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("frmI { border: 1px solid palette(dark); }"));
    Timer1.setInterval(DurataSplashMs);
    // The timer repeats, but its handler stops it at the first timeout, so it acts once.
    Timer1.setSingleShot(false);
    connect(&Timer1, &QTimer::timeout, this, &frmI::Timer1_Timer);
}

frmI::~frmI() = default;

bool frmI::Form_Load()
{
    CaricaImpostazioni();
    // Only 0, 1 and 2 name a language; any other stored value asks again, as a first start does.
    if (Opzioni.Lingua > 2) {
        frmLAng lingua(this);
        lingua.exec();
    }
    // The language is settled before the lock is taken, so the messages about the lock use it:
    // French, 2, gives 2001.
    BaseLang = static_cast<int16_t>(Opzioni.Lingua * 1000 + 1);
    ApplicaTraduzioniQt();

    const EsitoBloccoIstanza blocco = PrendiBloccoIstanza();
    switch (blocco.stato) {
    case BloccoIstanza::Preso:
        break;
    case BloccoIstanza::AltraCopia:
        MsgBox(Msg(2), QMessageBox::Information, QMessageBox::Ok, QApplication::applicationName());
        return false;
    case BloccoIstanza::NonCreato:
        MsgBox(blocco.perche->Spiegazione(VoceBloccoNonCreato), QMessageBox::Warning,
               QMessageBox::Ok, QApplication::applicationName());
        return false;
    }

    lblTitle->setText(QApplication::applicationName());
    lblVersion->setText(Msg(3) + numeroVersione());
    // Made before caricaMain runs, so the notices raised during the main window's load are
    // collected here.
    avvisiDiAvvio = std::make_unique<AvvisiDiAvvio>();

    // The main window is built with no splash shown, and Form_Unload runs at once to enable it and
    // show the notices.
    if (Opzioni.SplashScreen == 1) {
        main = caricaMain();
        Form_Unload();
        return true;
    }
    // The splash is painted before the main window loads, and the main window stays disabled until
    // Form_Unload, so no input reaches it meanwhile.
    adjustSize();
    CentraForm(*this, nullptr);
    show();
    QCoreApplication::processEvents();
    main = caricaMain();
    // main is a QPointer: it reads null when caricaMain returned none or the window has since been
    // deleted.
    if (main)
        main->setEnabled(false);
    repaint();
    raise();
    activateWindow();
    QCoreApplication::processEvents();
    Timer1.start();
    return true;
}

void frmI::Timer1_Timer()
{
    Timer1.stop();
    Form_Unload();
}

void frmI::mousePressEvent(QMouseEvent*)
{
    Form_Unload();
}

void frmI::Form_Unload()
{
    // The timer and a click can both arrive; only the first call acts.
    if (chiuso)
        return;
    chiuso = true;
    Timer1.stop();
    hide();
    if (main) {
        main->setEnabled(true);
        main->show();
        main->raise();
        main->activateWindow();
    }
    // exchange empties the pointer, and the notices object is destroyed as soon as Mostra returns;
    // main, passed as the parent, may be null.
    if (avvisiDiAvvio)
        std::exchange(avvisiDiAvvio, nullptr)->Mostra(main);
}
