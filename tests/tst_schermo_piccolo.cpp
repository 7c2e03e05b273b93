// The main window on a screen smaller than its usual size, as a laptop of 1366x768 at a scale
// factor of 1.5 gives it, at its first start and at a placement saved on another screen: it
// opens whole on the screen. So does a box that lists more entries than the screen can show.

#include "bancointero.h"
#include "catalogo.h"
#include "dialoghi.h"
#include "finestre.h"
#include "frmmain.h"
#include "globali.h"
#include "programma.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QScreen>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Where a window lies, for the messages of the checks.
QString Posizione(const QRect& esterno, const QRect& schermo)
{
    return QStringLiteral("%1,%2 %3x%4 on %5x%6")
        .arg(esterno.x())
        .arg(esterno.y())
        .arg(esterno.width())
        .arg(esterno.height())
        .arg(schermo.width())
        .arg(schermo.height());
}

// The texts and buttons of `box` the user cannot see whole: hidden, or lying beyond the box.
// What a list holds scrolls in its view, which must lie in the box.
QStringList FuoriDalBox(const QDialog& box)
{
    QStringList fuori;
    for (const QWidget* controllo : box.findChildren<QWidget*>()) {
        const auto* etichetta = qobject_cast<const QLabel*>(controllo);
        const auto* pulsante = qobject_cast<const QAbstractButton*>(controllo);
        const bool scorre
            = qobject_cast<const QAbstractScrollArea*>(controllo->parentWidget()->parentWidget());
        if (scorre
            || !((etichetta && !etichetta->text().isEmpty()) || pulsante
                 || qobject_cast<const QAbstractScrollArea*>(controllo)))
            continue;
        if (!controllo->isVisible()
            || !box.rect().contains(QRect(controllo->mapTo(&box, QPoint()), controllo->size())))
            fuori << (etichetta  ? etichetta->text().left(40)
                      : pulsante ? pulsante->text()
                                 : QStringLiteral("the list"));
    }
    return fuori;
}

} // namespace

class TstSchermoPiccolo : public QObject, private BancoIntero {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QApplication::setApplicationName(QStringLiteral("Quorna"));
        QVERIFY(CatalogoMessaggi::Carica());
    }

    void finestraInteraSulloSchermo_data()
    {
        QTest::addColumn<bool>("salvata");
        QTest::addColumn<QRect>("posizione");
        QTest::newRow("first start") << false << QRect();
        // Saved on a larger screen, or on one that is no longer there.
        QTest::newRow("saved larger than the screen") << true << QRect(0, 0, 1200, 800);
        QTest::newRow("saved beyond the right edge") << true << QRect(1200, 100, 600, 400);
        QTest::newRow("saved above the top") << true << QRect(100, -900, 600, 400);
    }

    void finestraInteraSulloSchermo()
    {
        QFETCH(bool, salvata);
        QFETCH(QRect, posizione);
        Opzioni.SaveWindow = salvata ? 1 : 0;
        Opzioni.X = static_cast<int16_t>(InTwips(posizione.x()));
        Opzioni.Y = static_cast<int16_t>(InTwips(posizione.y()));
        Opzioni.W = static_cast<int16_t>(InTwips(posizione.width()));
        Opzioni.H = static_cast<int16_t>(InTwips(posizione.height()));
        finestra = CaricaFinestraPrincipale();
        QTRY_VERIFY(finestra->isVisible());
        const QRect schermo = finestra->screen()->availableGeometry();
        QVERIFY2(schermo.height() < 560, "the screen is not smaller than the window");
        const QRect esterno = finestra->frameGeometry();
        QVERIFY2(schermo.contains(esterno), qPrintable(Posizione(esterno, schermo)));
        // Closed, the window would end the program's event loops, those of the next test's
        // phone exchanges too.
        delete finestra;
        finestra = nullptr;
    }

    // Put Phonebook tells in one box of the 100 SIM entries the phone refused: the box lies on
    // the screen, its heading, its closing line and its buttons in view, its list scrolling.
    void elencoLungoInteroSulloSchermo()
    {
        accendiDemo();
        finestra = CaricaFinestraPrincipale();
        connettiDallaBarra();
        clic(QStringLiteral("RUB_SIM"));
        for (int p = 1; p <= 100; ++p)
            Telefono.Rubrica[0][static_cast<size_t>(p)]
                = {QString::number(p), QStringLiteral("Voce %1").arg(p), QStringLiteral("06")};
        telefono->failCommandsMatching(QRegularExpression(QStringLiteral("^AT\\+CPBW=")));
        ImpostaInterazione(nullptr);
        QRect esterno;
        QRect schermo;
        QStringList fuori;
        QString testo;
        const bool visto = ConDialogo([this] { finestra->rubrica->InviaRubrica(); },
                                      [&](QDialog& box) {
                                          esterno = box.frameGeometry();
                                          schermo = box.screen()->availableGeometry();
                                          fuori = FuoriDalBox(box);
                                          for (const QLabel* l : box.findChildren<QLabel*>())
                                              testo += l->text();
                                      });
        ImpostaInterazione(risposte.get());
        spegni();
        QVERIFY(visto);
        QVERIFY(testo.contains(QStringLiteral("SIM 100 Voce 100")));
        QVERIFY2(schermo.contains(esterno), qPrintable(Posizione(esterno, schermo)));
        QVERIFY2(fuori.isEmpty(), qPrintable(fuori.join(QStringLiteral(" | "))));
    }
};

int main(int argc, char** argv)
{
    // A headless screen of the laptop's size, at its scale: 911x512 to the program.
    QTemporaryDir cartella;
    QFile schermo(cartella.filePath(QStringLiteral("schermo.json")));
    if (!schermo.open(QIODevice::WriteOnly)
        || schermo.write(R"({"screens": [{"name": "laptop", "x": 0, "y": 0, "width": 1366,
                                           "height": 768, "logicalDpi": 96}]})")
               < 0)
        return 1;
    schermo.close();
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + schermo.fileName().toLocal8Bit());
    qputenv("QT_SCALE_FACTOR", "1.5");
    QApplication app(argc, argv);
    TstSchermoPiccolo prova;
    return QTest::qExec(&prova, argc, argv);
}

#include "tst_schermo_piccolo.moc"
