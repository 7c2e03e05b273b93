// Takes screenshots of the program in one language, connected to the simulated phone: the main
// window in each view and every input dialog, each as the window manager frames it.
//
//     schermate FOLDER LANGUAGE      (LANGUAGE 0 Italian, 1 English, 2 French)
//
// Ends with an error when a screenshot was not saved.

#include "catalogo.h"
#include "frmblocco.h"
#include "frmi.h"
#include "frmlistd.h"
#include "frmmain.h"
#include "frmsms.h"
#include "globali.h"
#include "listareport.h"
#include "programma.h"
#include "s25simulator.h"
#include "seedfile.h"

#include <QAction>
#include <QApplication>
#include <QDeadlineTimer>
#include <QDialog>
#include <QDir>
#include <QPushButton>
#include <QScreen>
#include <QSet>
#include <QTimer>
#include <QTreeWidget>

#include <cstdio>
#include <functional>

namespace {

// Folder the screenshots are saved in; created with mkpath in main if it does not exist.
QString cartella;
// Holds the language number from the command line until main replaces it with the two-letter code
// used to prefix every file name.
QString lingua;
// The main window that clic, selezionaRiga and dialogo act on; main sets it before any of them
// runs.
frmMain* finestra = nullptr;
// A screenshot was not saved: the tool ends with an error.
bool mancante = false;

// Reports a missing screenshot on stderr and sets mancante, so main returns 1 even though the
// remaining screenshots are still taken.
void nonSalvata(const QString& nome, const char* perche)
{
    std::fprintf(stderr, "%s not saved: %s\n", qPrintable(nome), perche);
    mancante = true;
}

// Lets the program and the window manager work until `fatto` holds or the time is up.
bool attendi(const std::function<bool()>& fatto, int millisecondi = 10000)
{
    // Events are processed in slices of up to 50 ms. `fatto` is checked once more after the loop,
    // so a condition that turned true just as time ran out still counts as success.
    QDeadlineTimer scadenza(millisecondi);
    while (!fatto() && !scadenza.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    return fatto();
}

void pausa(int millisecondi)
{
    // The condition never holds, so this runs the event loop for the whole time, e.g. 800 ms in
    // fotografa.
    attendi([] { return false; }, millisecondi);
}

// Saves the window with its frame as the window manager drew it.
void fotografa(QWidget& w, const QString& nome)
{
    // Gives the window manager time to finish moving, framing and painting the window before the
    // screen is read.
    pausa(800);
    QScreen* schermo = QGuiApplication::primaryScreen();
    // frameGeometry includes the window manager's decorations; grabbing window 0 over that
    // rectangle copies them along with the contents.
    const QRect r = w.frameGeometry();
    // Named without its folder, which scripts/schermate.sh may move it out of.
    const QString file = lingua + QLatin1Char('-') + nome + ".png";
    if (schermo->grabWindow(0, r.x(), r.y(), r.width(), r.height())
            .save(QDir(cartella).filePath(file)))
        std::printf("%s\n", qPrintable(file));
    else
        nonSalvata(file, "it could not be written");
}

void clic(const QString& chiave)
{
    // Espandi selects the node for the key; the click handler is then called directly with the
    // current item, so the view changes as it would on a user's click.
    finestra->Espandi(chiave);
    finestra->S25Tree_NodeClick(finestra->S25Tree->currentItem());
}

void selezionaRiga(int riga)
{
    // Sets the current row, then calls the click handler directly so the program reacts to the
    // selection.
    finestra->List1->setCurrentItem(finestra->List1->topLevelItem(riga));
    finestra->List1_Click();
}

// Runs `comando`; the dialog it opens is photographed (and `dentro` may open one from it),
// then closed.
void dialogo(const std::function<void()>& comando, const QString& nome,
             const std::function<void(QDialog&)>& dentro = {})
{
    // Records the windows already visible, so the probe only photographs a dialog that the command
    // opens.
    QSet<QWidget*> gia;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible())
            gia.insert(w);
    // A modal dialog runs its own event loop and `comando` does not return until it closes; the
    // timer still fires inside that loop, so the photo and reject happen there.
    QTimer sonda;
    bool fatto = false;
    QObject::connect(&sonda, &QTimer::timeout, [&] {
        // Without this flag, the probe would fire again while `dentro` runs nested dialogs, and
        // the same dialog would be photographed twice.
        if (fatto)
            return;
        for (QWidget* w : QApplication::topLevelWidgets()) {
            auto* d = qobject_cast<QDialog*>(w);
            if (!d || gia.contains(d) || !d->isVisible() || w->inherits("frmWait"))
                continue;
            fatto = true;
            fotografa(*d, nome);
            if (dentro)
                dentro(*d);
            // Closing the dialog ends its event loop, so `comando` can return and the wait below
            // succeeds.
            d->reject();
            return;
        }
    });
    sonda.start(100);
    comando();
    if (!attendi([&] { return fatto; }))
        nonSalvata(nome, "the dialog did not open");
}

} // namespace

int main(int argc, char* argv[])
{
    // Checked before the QApplication is built; the variable's value is printed as the reason for
    // stopping.
    if (qEnvironmentVariableIsSet("QUORNA_SENZA_X")) {
        std::fprintf(stderr, "no X server with a window manager: %s\n",
                     qPrintable(qEnvironmentVariable("QUORNA_SENZA_X")));
        return 1;
    }
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Quorna"));
    // The QApplication constructor has already removed the Qt options it recognises, so only
    // FOLDER and LANGUAGE are counted.
    if (argc != 3) {
        std::fprintf(stderr, "usage: schermate FOLDER LANGUAGE\n");
        return 2;
    }
    cartella = QString::fromLocal8Bit(argv[1]);
    lingua = QString::fromLocal8Bit(argv[2]);
    QDir().mkpath(cartella);
    CatalogoMessaggi::Carica();
    // A LANGUAGE that is not a number converts to 0, which is Italian.
    Opzioni.Lingua = static_cast<uint8_t>(lingua.toInt());
    Opzioni.SplashScreen = 1;
    // For English (1) this gives 1001.
    BaseLang = static_cast<int16_t>(Opzioni.Lingua * 1000 + 1);
    ApplicaTraduzioniQt();
    // For example "1" becomes "en". A number outside 0–2 keeps the text as it was given.
    lingua = QStringList{"it", "en", "fr"}.value(Opzioni.Lingua, lingua);

    s25sim::S25Simulator telefono(*s25sim::loadSeedFile(S25SIM_DEMO_SEED));
    QString errore;
    if (!telefono.start(&errore)) {
        std::fprintf(stderr, "the simulated phone does not start: %s\n", qPrintable(errore));
        return 1;
    }
    // Points the program at the simulator's port; this must be set before the main window is
    // created.
    qputenv("QUORNA_COM1", telefono.slavePath().toLocal8Bit());
    finestra = CaricaFinestraPrincipale();
    finestra->Toolbar1_ButtonClick(finestra->Toolbar1[2]);
    // Waits, by default up to 10 s, until the program is connected, the line is free and the phone
    // information has been read.
    if (!attendi([] { return Connesso && LineaLibera && Telefono.InfoLetta; })) {
        std::fprintf(stderr, "the program did not connect to the simulated phone\n");
        return 1;
    }

    for (const char* chiave :
         {"S25", "ALIM", "RUB", "RUB_SIM", "RUB_ROS", "SMS", "SMS_IN", "CAL", "LIST", "LIST_RC",
          "TRASF", "TRASF2", "BLOCK", "ORA", "MEL", "LOGO"}) {
        clic(QString::fromLatin1(chiave));
        // "RUB_SIM" in English is saved as "en-rub_sim.png".
        fotografa(*finestra, QString::fromLatin1(chiave).toLower());
    }
    clic(QStringLiteral("RETE"));
    // The button is checked before its handler runs, as a toggle would be. It is unchecked and the
    // handler run again after the photo, so later views do not start in that state.
    finestra->Toolbar1[43]->setChecked(true);
    finestra->Toolbar1_ButtonClick(finestra->Toolbar1[43]);
    fotografa(*finestra, QStringLiteral("rete-selezione"));
    finestra->Toolbar1[43]->setChecked(false);
    finestra->Toolbar1_ButtonClick(finestra->Toolbar1[43]);

    // The tree with every branch open, in the window maximised, then as it opened.
    finestra->S25Tree->expandAll();
    finestra->showMaximized();
    // The window manager applies maximising asynchronously, so the photo waits for it.
    attendi([] { return finestra->isMaximized(); });
    fotografa(*finestra, QStringLiteral("albero-massimizzata"));
    finestra->showNormal();
    attendi([] { return !finestra->isMaximized(); });
    fotografa(*finestra, QStringLiteral("albero"));

    clic(QStringLiteral("RUB_SIM"));
    dialogo([] { finestra->rubrica->AddRubrica(); }, QStringLiteral("dialogo-voce"));
    // Selects the first entry so that EditRubrica has one to edit.
    selezionaRiga(0);
    dialogo([] { finestra->rubrica->EditRubrica(); }, QStringLiteral("dialogo-modifica-voce"));
    dialogo([] { finestra->rubrica->StampaRubrica(); }, QStringLiteral("dialogo-stampa"));
    // Each nested dialogo call takes its own snapshot of visible windows, which includes the outer
    // dialog, so only the newly opened dialog is photographed.
    dialogo([] { finestra->messaggi->InviaSMS(false, true); }, QStringLiteral("dialogo-sms"),
            [](QDialog& d) {
                if (auto* sms = qobject_cast<frmSMS*>(&d))
                    dialogo([sms] { sms->pEditList->click(); }, QStringLiteral("dialogo-liste"),
                            [](QDialog& e) {
                                if (auto* liste = qobject_cast<frmListD*>(&e))
                                    dialogo([liste] { liste->pNuova->click(); },
                                            QStringLiteral("dialogo-nuova-lista"));
                            });
            });
    clic(QStringLiteral("SMS_IN"));
    selezionaRiga(0);
    dialogo([] { finestra->messaggi->DelSMS(); }, QStringLiteral("box-elimina-sms"));
    clic(QStringLiteral("CAL"));
    dialogo([] { finestra->oggetti->AddProm(); }, QStringLiteral("dialogo-promemoria"));
    clic(QStringLiteral("BLOCK"));
    selezionaRiga(4);
    dialogo([] { finestra->impostazioni->CambiaBlocco(); }, QStringLiteral("dialogo-blocco"),
            [](QDialog& d) {
                if (auto* blocco = qobject_cast<frmBlocco*>(&d))
                    dialogo([blocco] { blocco->pCambia->click(); },
                            QStringLiteral("dialogo-codice"));
            });
    clic(QStringLiteral("TRASF2"));
    selezionaRiga(0);
    dialogo([] { finestra->impostazioni->EditTrasf(false); }, QStringLiteral("dialogo-trasf"));
    dialogo([] { finestra->mnuOConf->trigger(); }, QStringLiteral("dialogo-config"));
    dialogo([] { finestra->mnuHInfo->trigger(); }, QStringLiteral("dialogo-info"));
    dialogo([] { finestra->mnuOLingua->trigger(); }, QStringLiteral("dialogo-lingua"));

    // The port is closed before the window is deleted and the simulator stopped.
    finestra->collegamento->ChiudiPorta();
    delete finestra;
    telefono.stop();
    // Exit status 1 means at least one screenshot is missing.
    return mancante ? 1 : 0;
}
