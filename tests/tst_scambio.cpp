// The AT exchange and the wait window against the simulated phone on a pseudo-terminal.

#include "attesa.h"
#include "catalogo.h"
#include "globali.h"
#include "mscomm.h"
#include "risposte.h"
#include "s25simulator.h"
#include "scambio.h"
#include "setcaratteri.h"
#include "tempi.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QtTest>

#include <functional>

using s25sim::S25Simulator;

// Registering EsitoAT lets the data functions use it as a column type and QFETCH read it back.
Q_DECLARE_METATYPE(EsitoAT)
using Preparazione = std::function<void(S25Simulator&)>;
// The metatype lets each row of risposte_data carry a lambda that sets the simulator up before its
// command is sent.
Q_DECLARE_METATYPE(Preparazione)

namespace {

// ESC is the one character the command log records on its own when the exchange takes the phone
// out of data mode, as the ESC tests below expect.
const QString Esc = QString(QChar(27));

} // namespace

// Each test gets a fresh simulator, port and fake user from init, and they are torn down again in
// cleanup, so no test sees another's delays, mutes or command log.
class TstScambio : public QObject {
    Q_OBJECT

    std::unique_ptr<S25Simulator> telefono;
    // The serial port is opened on the simulator's pseudo-terminal through the QUORNA_COM1
    // variable that init sets.
    std::unique_ptr<MSComm> porta;
    // Collects the message boxes the code under test shows, read back through testiBox or its
    // boxes field.
    std::unique_ptr<RisposteFinte> utente;

    // Returns the reply body, or the sentinel "ERRORE" on a refusal or a wait that ends badly, and
    // puts the outcome in esito.
    QString invia(const QString& comando, EsitoAT& esito)
    {
        return InviaComandoAT(comando, &esito);
    }

    QStringList testiBox() const { return utente->testi(); }

private slots:
    // Loaded once for the whole run, because many expectations compare against Msg(n) texts from
    // the catalogue.
    void initTestCase() { QVERIFY(CatalogoMessaggi::Carica()); }

    // The order matters here. The simulator must be started before its slave path is put in
    // QUORNA_COM1, the port must open after that, and the port must be registered before any
    // command is sent.
    void init()
    {
        // Tests change TempiLink freely, so it is reset to defaults and then given a 3000 ms bound
        // and a 100 ms quiet time for each test.
        TempiLink = TempiCollegamento{};
        TempiLink.attesaMs = 3000;
        TempiLink.quieteMs = 100;
        s25sim::PhoneState stato = s25sim::defaultPhoneState();
        // These two operators are what the AT+COPN row of risposte expects back, one +COPN line
        // each.
        stato.network.operators = {{"22201", "I TIM"}, {"22210", "Vodafone IT"}};
        telefono = std::make_unique<S25Simulator>(stato);
        QVERIFY(telefono->start());
        qputenv("QUORNA_COM1", telefono->slavePath().toLocal8Bit());
        porta = std::make_unique<MSComm>();
        QString errore;
        QVERIFY2(porta->Apri(errore), qPrintable(errore));
        // Every chunk the port receives is handed to ConsegnaRicezione; without this, the exchange
        // never sees a reply and every command would run to its bound.
        connect(porta.get(), &MSComm::DatiRicevuti, this,
                [](const QString& pezzo) { ConsegnaRicezione(pezzo); });
        RegistraPortaAT(porta.get());
        utente = std::make_unique<RisposteFinte>();
        // With Connesso false a command is written but the call returns LinkCaduto at once, as
        // nonConnessoScriveESiFerma shows.
        Connesso = true;
        EsitoAT esito{};
        // ATE0 stops the phone echoing commands, so replies hold only the answer.
        invia("ATE0", esito);
        QCOMPARE(esito, EsitoAT::Ok);
        // The ATE0 is cleared from the log so each test's expected log starts with its own first
        // command.
        telefono->clearCommandLog();
    }

    void cleanup()
    {
        // The port is unregistered before it is destroyed, so the exchange holds no pointer to a
        // deleted MSComm between tests.
        RegistraPortaAT(nullptr);
        utente.reset();
        porta.reset();
        telefono.reset();
        Connesso = false;
    }

    // Each row gives a setup, the command, the expected body, the outcome, and the phone's refusal
    // line as UltimoRifiuto should report it.
    void risposte_data()
    {
        QTest::addColumn<Preparazione>("preparazione");
        QTest::addColumn<QString>("comando");
        QTest::addColumn<QString>("attesa");
        QTest::addColumn<EsitoAT>("esito");
        // The phone's own line of refusal, which the sentinel does not carry.
        QTest::addColumn<QString>("rifiuto");
        // Rows whose phone needs no special behaviour share this empty setup.
        const Preparazione niente = [](S25Simulator&) {};
        QTest::newRow("body") << niente << "AT+CGMR"
                              << "21" << EsitoAT::Ok << "";
        QTest::newRow("body of several lines")
            << niente << "AT+COPN"
            << "+COPN: 22201,\"I TIM\"\r\n+COPN: 22210,\"Vodafone IT\"" << EsitoAT::Ok << "";
        // A command with no body returns the whole reply, line ends included, instead of an empty
        // string.
        QTest::newRow("bare OK comes whole") << niente << "ATQ0"
                                             << "\r\nOK\r\n"
                                             << EsitoAT::Ok << "";
        // A refused command gives the sentinel "ERRORE" as body and Errore as outcome, while the
        // phone's own line is kept for UltimoRifiuto.
        QTest::newRow("ERROR") << Preparazione([](S25Simulator& t) { t.failNextCommand(); })
                               << "AT+CGMR"
                               << "ERRORE" << EsitoAT::Errore << "ERROR";
        // A +CME refusal is kept with its code, here 21, as the refusal line.
        QTest::newRow("+CME ERROR")
            << Preparazione([](S25Simulator& t) { t.failNextCommand(21); }) << "AT+CGMR"
            << "ERRORE" << EsitoAT::Errore << "+CME ERROR: 21";
        // AT+CMGS answers with the data prompt. The follow-up AT+CIMI in risposte still gets its
        // reply, which shows the exchange leaves data mode before the next command.
        QTest::newRow("prompt") << niente << "AT+CMGS=140"
                                << ">" << EsitoAT::Prompt << "";
        // The reply arrives in one-byte pieces, and the exchange must still put the 15-digit
        // serial together whole.
        QTest::newRow("one-byte chunks")
            << Preparazione([](S25Simulator& t) { t.setChunking(1, 0); }) << "AT+CGSN"
            << "350000000000017" << EsitoAT::Ok << "";
        // A RING that comes after the OK must not become part of the next command's reply.
        QTest::newRow("RING after OK") << Preparazione([](S25Simulator& t) {
            t.injectUnsolicited("RING", S25Simulator::When::AfterNextReply);
        }) << "AT+CGSN"
                                       << "350000000000017" << EsitoAT::Ok << "";
        // RING and +CLIP lines before the reply are kept out of the body.
        QTest::newRow("caller identity before the reply") << Preparazione([](S25Simulator& t) {
            t.injectUnsolicited("RING");
            t.injectUnsolicited("+CLIP: \"+39333\",145");
        }) << "AT+CGSN"
                                                          << "350000000000017" << EsitoAT::Ok << "";
    }

    // After the row's own exchange the line must be free, and a second command must get exactly
    // its own answer.
    void risposte()
    {
        QFETCH(Preparazione, preparazione);
        QFETCH(QString, comando);
        QFETCH(QString, attesa);
        QFETCH(EsitoAT, esito);
        QFETCH(QString, rifiuto);
        preparazione(*telefono);
        EsitoAT avuto{};
        QCOMPARE(invia(comando, avuto), attesa);
        QCOMPARE(avuto, esito);
        // On a success UltimoRifiuto is empty, so a refusal line does not linger from an earlier
        // command.
        QCOMPARE(UltimoRifiuto(), rifiuto);
        QVERIFY(LineaLibera);
        // Whatever came with it, the next command gets its own reply.
        QCOMPARE(invia("AT+CIMI", avuto), QStringLiteral("222010000000001"));
        QCOMPARE(avuto, EsitoAT::Ok);
    }

    // The reason the user reads of a refusal, and whether it says the phone has no such command.
    void motivoDelRifiuto_data()
    {
        QTest::addColumn<QString>("riga");
        QTest::addColumn<QString>("motivo");
        QTest::addColumn<bool>("assente");
        // The numeric code 12 maps to catalogue message 852. A code with no entry, such as 515, is
        // shown as the phone wrote it.
        QTest::newRow("a code 27.007 names") << "+CME ERROR: 12" << Msg(852) << false;
        // Two blanks before the code still read as code 10.
        QTest::newRow("a blank before the code") << "+CME ERROR:  10" << Msg(844) << false;
        QTest::newRow("the phone's own code") << "+CME ERROR: 515"
                                              << "+CME ERROR: 515" << false;
        QTest::newRow("a code in words") << "+CME ERROR: SIM busy"
                                         << "+CME ERROR: SIM busy" << false;
        // A bare ERROR is shown as it stands and taken as a command the phone lacks.
        QTest::newRow("no code") << "ERROR"
                                 << "ERROR" << true;
        // Code 4 reads both as message 843 and as a command the phone lacks. Its wording,
        // "Operation Not Supported", counts as lacking too.
        QTest::newRow("not supported") << "+CME ERROR: 4" << Msg(843) << true;
        QTest::newRow("not supported, in words") << "+CME ERROR: Operation Not Supported"
                                                 << "+CME ERROR: Operation Not Supported" << true;
        QTest::newRow("not allowed") << "+CME ERROR: 3" << Msg(842) << false;
        // The same number after +CMS is not translated and does not count as a lacking command, so
        // the mapping applies to +CME only.
        QTest::newRow("a message service's code") << "+CMS ERROR: 4"
                                                  << "+CMS ERROR: 4" << false;
    }

    // The same line goes through both functions: one gives the reason the user reads, the other
    // whether the command is absent.
    void motivoDelRifiuto()
    {
        QFETCH(QString, riga);
        QFETCH(QString, motivo);
        QFETCH(bool, assente);
        QCOMPARE(MotivoRifiuto(riga), motivo);
        QCOMPARE(ComandoAssente(riga), assente);
    }

    // The set a phone that will not switch says it speaks, however it writes it; any other set,
    // or a reply that names none, is one the program does not know.
    void setDelTelefono_data()
    {
        // corpo is the +CSCS? reply body, set is the expected SetCaratteri as int, and nome is the
        // name written through the out parameter.
        QTest::addColumn<QString>("corpo");
        QTest::addColumn<int>("set");
        QTest::addColumn<QString>("nome");
        // The enum is compared as int because the column holds an int.
        const int ignoto = int(SetCaratteri::Ignoto);
        QTest::newRow("quoted") << "+CSCS: \"IRA\"" << int(SetCaratteri::IRA) << "IRA";
        QTest::newRow("bare, lower case") << "+CSCS: utf-8" << int(SetCaratteri::UTF8) << "utf-8";
        QTest::newRow("no blank, after another line")
            << "RING\r\n+CSCS:\"8859-1\"" << int(SetCaratteri::Latin1) << "8859-1";
        // The name may come spelled in UCS2 hex, and the row expects the decoded name "UCS2" with
        // the UCS2 set.
        QTest::newRow("in UCS2 hex")
            << "+CSCS: \"0055004300530032\"" << int(SetCaratteri::UCS2) << "UCS2";
        QTest::newRow("another set") << "+CSCS: \"PCCP437\"" << ignoto << "PCCP437";
        // A name decoded from hex but not known still comes out as its name, with Ignoto as the
        // set.
        QTest::newRow("HEX in UCS2 hex") << "+CSCS: \"004800450058\"" << ignoto << "HEX";
        QTest::newRow("UTF8, as modules spell it")
            << "+CSCS: \"UTF8\"" << int(SetCaratteri::UTF8) << "UTF8";
        QTest::newRow("LF line ends")
            << "RING\n+CSCS: \"IRA\"\n\nOK" << int(SetCaratteri::IRA) << "IRA";
        QTest::newRow("a tab after the colon")
            << "+CSCS:\t\"UCS2\"" << int(SetCaratteri::UCS2) << "UCS2";
        QTest::newRow("no blank line before OK")
            << "+CSCS: \"8859-1\"\r\nOK" << int(SetCaratteri::Latin1) << "8859-1";
        // An unclosed quote yields Ignoto and an empty name.
        QTest::newRow("a name cut short") << "+CSCS: \"IR" << ignoto << "";
        QTest::newRow("a quote in UCS2 hex") << "+CSCS: \"0055004300530022\"" << ignoto << "";
        QTest::newRow("no set") << "+CSCS: " << ignoto << "";
        QTest::newRow("bare OK") << "\r\nOK\r\n" << ignoto << "";
        QTest::newRow("refused") << "ERRORE" << ignoto << "";
    }

    void setDelTelefono()
    {
        QFETCH(QString, corpo);
        QFETCH(int, set);
        QFETCH(QString, nome);
        // Starting from "(none)" shows that SetDaRisposta writes the name in every row, an empty
        // one when nothing can be read.
        QString dato = QStringLiteral("(none)");
        QCOMPARE(int(SetDaRisposta(corpo, &dato)), set);
        QCOMPARE(dato, nome);
    }

    // The 1000 ms reply delay keeps AT+CGMR waiting. The timer fires inside that wait, because
    // InviaComandoAT runs the event loop meanwhile, and its command is turned away with
    // LineaOccupata without being written.
    void secondoComandoRifiutato()
    {
        telefono->setReplyDelay(1000);
        QString secondo;
        EsitoAT esitoSecondo{};
        // The lambda captures locals by reference; that is sound only because it runs inside the
        // first call below, before they go out of scope.
        QTimer::singleShot(30, [&] { secondo = InviaComandoAT("AT+CGSN", &esitoSecondo); });
        EsitoAT esito{};
        QCOMPARE(invia("AT+CGMR", esito), QStringLiteral("21"));
        QCOMPARE(secondo, QStringLiteral("ERRORE"));
        QCOMPARE(esitoSecondo, EsitoAT::LineaOccupata);
        QCOMPARE(telefono->commandLog(), QStringList{"AT+CGMR"});
    }

    void scadenzaPoiComandoPulito()
    {
        // Margins wide enough for a slow machine: the bound runs out well before the reply, and
        // the line is not taken for quiet before the late reply has come.
        TempiLink.attesaMs = 400;
        // The 400 ms bound ends before the 1000 ms reply. With 2000 ms of quiet required, the late
        // reply arrives before the line could count as quiet.
        TempiLink.quieteMs = 2000;
        telefono->setReplyDelay(1000);
        EsitoAT esito{};
        QCOMPARE(invia("AT+CGMR", esito), QStringLiteral("ERRORE"));
        QCOMPARE(esito, EsitoAT::Scaduto);
        // After the bound the line is free, but the phone is marked silent for the rest of the
        // operation.
        QVERIFY(LineaLibera);
        QVERIFY(TelefonoMuto());
        // The rest of the operation is not sent: it could only wait as long again.
        QCOMPARE(invia("AT+CGSN", esito), QStringLiteral("ERRORE"));
        QCOMPARE(esito, EsitoAT::Scaduto);
        QCOMPARE(telefono->commandLog(), QStringList{"AT+CGMR"});
        // Back at the event loop the operation has ended, and the user is told once.
        QTRY_VERIFY(!TelefonoMuto());
        QCOMPARE(testiBox(), QStringList{Msg(795)});
        telefono->setReplyDelay(0);
        // The late "21" is not taken for this command's reply.
        QCOMPARE(invia("AT+CGSN", esito), QStringLiteral("350000000000017"));
        QCOMPARE(esito, EsitoAT::Ok);
    }

    // A report of the operation's own, given after the bound ran out, is the one message.
    void resocontoProprioBasta()
    {
        TempiLink.attesaMs = 200;
        // A muted phone never answers, so the 200 ms bound always runs out.
        telefono->setMuted(true);
        EsitoAT esito{};
        invia("AT+CGMR", esito);
        QCOMPARE(esito, EsitoAT::Scaduto);
        // A Critical box shown after the bound counts as the operation's own report, so Msg(795)
        // is not added. The 100 ms wait confirms no later box follows.
        MsgBox(QStringLiteral("Unable to read"), QMessageBox::Critical);
        QTRY_VERIFY(!TelefonoMuto());
        QTest::qWait(100);
        QCOMPARE(testiBox(), QStringList{"Unable to read"});
        // A question is no report.
        invia("AT+CGMR", esito);
        MsgBox(QStringLiteral("Retry?"), QMessageBox::Question, QMessageBox::Yes | QMessageBox::No);
        // A Question box is not a report: the three boxes are the report, the question, and
        // Msg(795) for the second silence.
        QTRY_COMPARE(testiBox().size(), 3);
        QCOMPARE(testiBox().last(), Msg(795));
    }

    // Only a box that tells of a failure is the operation's own report: one that tells of what
    // went well before the phone fell silent leaves the user to be told that it did not answer.
    void soloUnFallimentoEResoconto_data()
    {
        QTest::addColumn<QString>("testo");
        QTest::addColumn<int>("icona");
        QTest::addColumn<bool>("fallimento");
        QTest::addColumn<bool>("resoconto");
        // Critical and Warning boxes count as reports. Information and NoIcon boxes do, only when
        // shown through MsgBoxFallimento.
        QTest::newRow("critical") << "Not sent" << int(QMessageBox::Critical) << false << true;
        QTest::newRow("warning") << "Not saved" << int(QMessageBox::Warning) << false << true;
        QTest::newRow("information") << "Sent" << int(QMessageBox::Information) << false << false;
        QTest::newRow("no icon") << "Saved" << int(QMessageBox::NoIcon) << false << false;
        QTest::newRow("failure with the information icon")
            << "Error" << int(QMessageBox::Information) << true << true;
    }

    void soloUnFallimentoEResoconto()
    {
        QFETCH(QString, testo);
        QFETCH(int, icona);
        QFETCH(bool, fallimento);
        QFETCH(bool, resoconto);
        TempiLink.attesaMs = 200;
        telefono->setMuted(true);
        EsitoAT esito{};
        invia("AT+CGMR", esito);
        QCOMPARE(esito, EsitoAT::Scaduto);
        // The icon travels as int in the data table and is cast back here.
        const auto tipo = static_cast<QMessageBox::Icon>(icona);
        if (fallimento)
            MsgBoxFallimento(testo, tipo);
        else
            MsgBox(testo, tipo);
        QTRY_VERIFY(!TelefonoMuto());
        QTest::qWait(100);
        QStringList attesi{testo};
        // A box that is not a report is followed by Msg(795).
        if (!resoconto)
            attesi << Msg(795);
        QCOMPARE(testiBox(), attesi);
    }

    // Nothing is told while the wait window is up: the window closes first.
    void avvisoDopoLaFinestraDiAttesa()
    {
        TempiLink.attesaMs = 200;
        telefono->setMuted(true);
        // With the wait window up, the 300 ms pause outlasts the 200 ms bound, yet no box is
        // shown.
        MostraAttesa("kaboom", false);
        EsitoAT esito{};
        invia("AT+CGMR", esito);
        QTest::qWait(300);
        QVERIFY(utente->boxes.isEmpty());
        QVERIFY(TelefonoMuto());
        // A line error meanwhile is kept back too.
        AvvisaDopoOperazione(QStringLiteral("Line lost"), QMessageBox::NoIcon);
        QTest::qWait(100);
        QVERIFY(utente->boxes.isEmpty());
        NascondiAttesa();
        // Hiding the window shows the held notice at once, with no event-loop wait before the
        // check.
        QCOMPARE(testiBox(), QStringList{"Line lost"});
        QTRY_VERIFY(!TelefonoMuto());
        QTest::qWait(100);
        // When the silence ends, no Msg(795) follows: the held notice stands as the one message,
        // though it has no icon.
        QCOMPARE(testiBox(), QStringList{"Line lost"});
    }

    void portaChiusaNonScriveNulla()
    {
        // With the port closed the call writes nothing and returns an empty string with
        // PortaChiusa. The 50 ms wait gives any stray write time to reach the simulator.
        porta->Close();
        EsitoAT esito{};
        QCOMPARE(invia("AT+CGMR", esito), QString());
        QCOMPARE(esito, EsitoAT::PortaChiusa);
        QVERIFY(LineaLibera);
        QTest::qWait(50);
        QVERIFY(telefono->commandLog().isEmpty());
    }

    void nonConnessoScriveESiFerma()
    {
        // When not connected, the command is still written but the call returns at once with
        // LinkCaduto. waitForCommands confirms the command reached the phone.
        Connesso = false;
        EsitoAT esito{};
        QCOMPARE(invia("AT+CGMR", esito), QString());
        QCOMPARE(esito, EsitoAT::LinkCaduto);
        QVERIFY(telefono->waitForCommands(1, 3000));
        QCOMPARE(telefono->commandLog(), QStringList{"AT+CGMR"});
        // Its late reply is not the next command's.
        Connesso = true;
        // The reply to the abandoned AT+CGMR is not taken as AT+CGSN's.
        QCOMPARE(invia("AT+CGSN", esito), QStringLiteral("350000000000017"));
    }

    void datiAbbandonatiEsconoConEsc()
    {
        EsitoAT esito{};
        // The prompt is left open, so the next AT command is preceded by ESC, as the log shows.
        QCOMPARE(invia("AT+CMGS=140", esito), QStringLiteral(">"));
        QCOMPARE(invia("AT+CGMR", esito), QStringLiteral("21"));
        QCOMPARE(telefono->commandLog(), (QStringList{"AT+CMGS=140", Esc, "AT+CGMR"}));
    }

    void annullaInAttesaDelPromptEsceConEsc()
    {
        // The timer cancels 30 ms into the wait and RisvegliaAttesa wakes it, giving Annullato.
        // The 2000 ms quiet time keeps the line from being quiet before the prompt arrives at
        // about 1000 ms.
        TempiLink.quieteMs = 2000;
        telefono->setReplyDelay(1000);
        QTimer::singleShot(30, [] {
            Annulla = true;
            RisvegliaAttesa();
        });
        EsitoAT esito{};
        QCOMPARE(invia("AT+CMGS=140", esito), QStringLiteral("ERRORE"));
        QCOMPARE(esito, EsitoAT::Annullato);
        telefono->setReplyDelay(0);
        // The prompt that arrives late is left with ESC before the next command.
        QCOMPARE(invia("AT+CGMR", esito), QStringLiteral("21"));
        QCOMPARE(telefono->commandLog(), (QStringList{"AT+CMGS=140", Esc, "AT+CGMR"}));
    }

    void promptGiuntoALineaFermaEsceConEsc()
    {
        // With the default 100 ms quiet time, ESC is sent right after the cancel, so the log
        // reaches two entries without another command.
        telefono->setReplyDelay(1000);
        QTimer::singleShot(30, [] {
            Annulla = true;
            RisvegliaAttesa();
        });
        EsitoAT esito{};
        QCOMPARE(invia("AT+CMGS=140", esito), QStringLiteral("ERRORE"));
        // The phone is taken out of data mode at once; its prompt arrives while no command
        // waits.
        QTRY_COMPARE_WITH_TIMEOUT(telefono->commandLog().size(), 2, 3000);
        // The 1500 ms pause outlasts the 1000 ms delay, so the prompt arrives while nothing waits.
        // The next command then goes out with no second ESC.
        QTest::qWait(1500);
        telefono->setReplyDelay(0);
        QCOMPARE(invia("AT+CGMR", esito), QStringLiteral("21"));
        QCOMPARE(telefono->commandLog(), (QStringList{"AT+CMGS=140", Esc, "AT+CGMR"}));
    }

    void promptPersoEsceConEsc_data()
    {
        // Each of these commands puts the phone in data mode waiting for a payload.
        QTest::addColumn<QString>("comando");
        QTest::newRow("message to send") << "AT+CMGS=140";
        QTest::newRow("message to store") << "AT+CMGW=23";
        QTest::newRow("block of an object") << "AT^SBNW=\"bmp\",0,1,1";
    }

    // The phone took the command and waits for data, but its prompt never reached the line: the
    // wait ends at its bound, and the phone is taken out of data mode at once.
    void promptPersoEsceConEsc()
    {
        QFETCH(QString, comando);
        TempiLink.attesaMs = 400;
        // The simulator takes the command but sends no prompt, so only the 400 ms bound ends the
        // wait.
        telefono->dropNextReply();
        EsitoAT esito{};
        QCOMPARE(invia(comando, esito), QStringLiteral("ERRORE"));
        QCOMPARE(esito, EsitoAT::Scaduto);
        QTRY_VERIFY(!TelefonoMuto());
        QCOMPARE(testiBox(), QStringList{Msg(795)});
        QCOMPARE(invia("AT+CGMR", esito), QStringLiteral("21"));
        QCOMPARE(esito, EsitoAT::Ok);
        // The ESC goes out straight after the bound, before AT+CGMR is sent.
        QCOMPARE(telefono->commandLog(), (QStringList{comando, Esc, "AT+CGMR"}));
    }

    void datiChiusiDaCtrlZ()
    {
        EsitoAT esito{};
        QCOMPARE(invia("AT+CMGW=23", esito), QStringLiteral(">"));
        const QString pdu = "0011000B919333123456F70000AA05C8329BFD06";
        // Character 26, Ctrl-Z, ends the payload. It is logged as part of the payload, and the
        // phone answers with a +CMGW line and OK.
        const QString risposta = invia(pdu + QChar(26), esito);
        QCOMPARE(esito, EsitoAT::Ok);
        QVERIFY2(risposta.startsWith("+CMGW: "), qPrintable(risposta));
        QCOMPARE(telefono->commandLog().last(), pdu + QChar(26));
    }

    void annullaDallaFinestraDiAttesa()
    {
        QWidget principale;
        // The main window is registered under code 0 and marked open, so MostraAttesa has a window
        // to disable.
        RegistraFinestraDialogo(0, &principale);
        DialogoAperto = 0;
        telefono->setReplyDelay(1000);
        // With the second argument true the cancel button is shown and usable, and the registered
        // window is disabled while the wait lasts.
        MostraAttesa("kaboom", true);
        QVERIFY(!principale.isEnabled());
        QPushButton* annulla = FinestraAttesa()->pAnnulla;
        QVERIFY(annulla->isVisible() && annulla->isEnabled());
        // The click lands inside the 1000 ms wait and ends it with Annullato.
        QTimer::singleShot(30, [annulla] { QTest::mouseClick(annulla, Qt::LeftButton); });
        EsitoAT esito{};
        QCOMPARE(invia("AT+CGMR", esito), QStringLiteral("ERRORE"));
        QCOMPARE(esito, EsitoAT::Annullato);
        NascondiAttesa();
        QVERIFY(principale.isEnabled());
        // Hiding the wait window enables the main window again and destroys the wait window, so
        // FinestraAttesa returns null.
        QVERIFY(!FinestraAttesa());
        // The stack widget is unregistered so later tests do not reach it after it is gone.
        RegistraFinestraDialogo(0, nullptr);
    }

    void finestraDaDisabilitare_data()
    {
        QTest::addColumn<int>("codice");
        QTest::addColumn<bool>("disabilitata");
        // Codes 0 and 2 are disabled by the wait window; codes 4 and 5 stay enabled.
        QTest::newRow("main window") << 0 << true;
        QTest::newRow("phonebook entry dialog") << 2 << true;
        QTest::newRow("printing") << 4 << false;
        QTest::newRow("call forwarding") << 5 << false;
    }

    void finestraDaDisabilitare()
    {
        QFETCH(int, codice);
        QFETCH(bool, disabilitata);
        QWidget dialogo;
        RegistraFinestraDialogo(static_cast<uint8_t>(codice), &dialogo);
        DialogoAperto = static_cast<uint8_t>(codice);
        MostraAttesa("kaboom", false);
        QCOMPARE(dialogo.isEnabled(), !disabilitata);
        QVERIFY(!FinestraAttesa()->pAnnulla->isVisible());
        // The label shows Msg(364) here, not the text "kaboom" that was passed, while
        // animazioneELuce shows that "Reading" is shown as given.
        QCOMPARE(FinestraAttesa()->labCosa->text(), Msg(364));
        NascondiAttesa();
        QVERIFY(dialogo.isEnabled());
        DialogoAperto = 0;
        RegistraFinestraDialogo(static_cast<uint8_t>(codice), nullptr);
    }

    void animazioneELuce()
    {
        MostraAttesa("Reading", false);
        frmWait* attesa = FinestraAttesa();
        QCOMPARE(attesa->labCosa->text(), QStringLiteral("Reading"));
        // The timer is stopped so only the manual ticks below move the animation.
        attesa->Timer1.stop();
        QList<int> fotogrammi;
        for (int i = 0; i < 11; ++i) {
            attesa->Timer1_Timer();
            fotogrammi << attesa->picAnim->Fotogramma();
        }
        // Eleven ticks from frame 0 give frames 1 to 9, then 0, then 1, a cycle of ten frames.
        QCOMPARE(fotogrammi, (QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 0, 1}));
        const QColor prima = attesa->ColoreLuce();
        SegnalaRicezioneAttesa();
        const QColor dopo = attesa->ColoreLuce();
        // A signal changes the light's colour. Another signal given after twice IntervalloLuceMs
        // finds it at the first colour again.
        QTest::qWait(frmWait::IntervalloLuceMs * 2);
        SegnalaRicezioneAttesa();
        QVERIFY(prima != dopo);
        QCOMPARE(attesa->ColoreLuce(), prima);
        NascondiAttesa();
    }

    void incrementaSiFermaAlMassimo()
    {
        // Incrementa stops at the type's maximum: 32766 becomes 32767 and stays there, and a
        // uint8_t goes from 254 to 255 and stays at 255.
        int16_t n = 32766;
        Incrementa(n);
        QCOMPARE(n, int16_t(32767));
        Incrementa(n);
        QCOMPARE(n, int16_t(32767));
        uint8_t b = 254;
        Incrementa(b);
        Incrementa(b);
        QCOMPARE(b, uint8_t(255));
    }
};

QTEST_MAIN(TstScambio)
#include "tst_scambio.moc"
