/*
 * Routes every message box, file dialog and print dialog through one Interazione: either the real
 * Qt dialogs or a substitute set with ImpostaInterazione. MsgBox and MsgBoxFallimento both end in
 * MostraBox, which resolves the title, counts failure reports and chooses between the plain box
 * and the list box. While an AvvisiDiAvvio lives, boxes whose only button is OK are queued
 * instead, and its Mostra later replays them through the same path. Each real dialog holds an
 * InAttesaDellUtente for as long as it runs, and that count is what InterazioneInCorso reads.
 */
#include "interazione.h"

#include "globali.h"

#include <QApplication>
#include <QFileDialog>
#include <QPrintDialog>
#include <QStringList>

#include <optional>
#include <utility>

namespace {

// Raised only when a box is actually shown, so a queued start-up notice is counted when Mostra
// replays it, not when it is queued.
int fallimentiSegnalati = 0;
// A counter rather than a flag: a box opened from inside another dialog's event loop keeps it
// above zero until both have closed.
int interazioniAperte = 0;

// Marks the time a real dialog waits for the user; its own event loop runs meanwhile.
class InAttesaDellUtente {
public:
    // Copying is deleted so that each guard decrements exactly once, in its destructor.
    InAttesaDellUtente() { ++interazioniAperte; }
    ~InAttesaDellUtente() { --interazioniAperte; }
    InAttesaDellUtente(const InAttesaDellUtente&) = delete;
    InAttesaDellUtente& operator=(const InAttesaDellUtente&) = delete;
};

class InterazioneReale : public Interazione {
public:
    QMessageBox::StandardButton Messaggio(QWidget* padre, QMessageBox::Icon icona,
                                          const QString& titolo, const QString& testo,
                                          QMessageBox::StandardButtons pulsanti) override
    {
        const InAttesaDellUtente attesa;
        // Windows line ends become "\n", and the plain-text format shows any markup-like text
        // literally.
        QMessageBox box(icona, titolo, QString(testo).replace(QLatin1String("\r\n"), "\n"),
                        pulsanti, padre);
        box.setTextFormat(Qt::PlainText);
        return static_cast<QMessageBox::StandardButton>(box.exec());
    }

    QMessageBox::StandardButton MessaggioElenco(QWidget* padre, QMessageBox::Icon icona,
                                                const QString& titolo, const ElencoVoci& elenco,
                                                QMessageBox::StandardButtons pulsanti) override
    {
        const InAttesaDellUtente attesa;
        return MostraElencoVoci(padre, icona, titolo, elenco, pulsanti);
    }

    QString ApriFile(QWidget* padre, const QString& titolo, const QString& filtro) override
    {
        const InAttesaDellUtente attesa;
        return QFileDialog::getOpenFileName(padre, titolo, CartellaProgramma(), FiltroQt(filtro));
    }

    QString SalvaFile(QWidget* padre, const QString& titolo, const QString& filtro,
                      const QString& estensione) override
    {
        const InAttesaDellUtente attesa;
        QFileDialog dialogo(padre, titolo, CartellaProgramma(), FiltroQt(filtro));
        dialogo.setAcceptMode(QFileDialog::AcceptSave);
        // `estensione` is only the starting suffix. When the user picks another filter, the lambda
        // replaces it. A filter such as "All (*.*)" yields an empty suffix, so no suffix is added
        // then.
        dialogo.setDefaultSuffix(estensione);
        // A name typed without a suffix is saved in the kind of file the user chose.
        QObject::connect(&dialogo, &QFileDialog::filterSelected, &dialogo,
                         [&dialogo](const QString& scelto) {
                             dialogo.setDefaultSuffix(SuffissoDelFiltro(scelto));
                         });
        // Cancel, or an accepted dialog with no file, gives an empty string.
        if (dialogo.exec() != QDialog::Accepted || dialogo.selectedFiles().isEmpty())
            return {};
        return dialogo.selectedFiles().constFirst();
    }

    bool Stampa(QWidget* padre, QPrinter& stampante) override
    {
        const InAttesaDellUtente attesa;
        QPrintDialog dialogo(&stampante, padre);
        return dialogo.exec() == QDialog::Accepted;
    }
};

// Null means the real dialogs are used. The pointer is only stored, never deleted.
Interazione* sostitutaCorrente = nullptr;

} // namespace

Interazione& interazione()
{
    // Built on first use and kept for the rest of the run.
    static InterazioneReale reale;
    return sostitutaCorrente ? *sostitutaCorrente : reale;
}

void ImpostaInterazione(Interazione* sostituta)
{
    sostitutaCorrente = sostituta;
}

namespace {

struct AvvisoTrattenuto {
    ElencoVoci testo;
    QMessageBox::Icon icona;
    QString titolo;
    bool fallimento;
};

// The notices kept back while the program starts; none while it is not starting.
std::optional<QList<AvvisoTrattenuto>> avvisiTrattenuti;

QMessageBox::StandardButton MostraBox(const ElencoVoci& testo, QMessageBox::Icon icona,
                                      QMessageBox::StandardButtons pulsanti, const QString& titolo,
                                      QWidget* padre, bool fallimento)
{
    // The title is resolved before queuing, so a replayed notice keeps the title it would have
    // had.
    const QString titoloBox = titolo.isEmpty() ? QApplication::applicationName() : titolo;
    // Only a box whose buttons are exactly Ok is kept back, and it is answered Ok on the user's
    // behalf. Ok|Cancel or a question is shown at once.
    if (avvisiTrattenuti && pulsanti == QMessageBox::Ok) {
        avvisiTrattenuti->append({testo, icona, titoloBox, fallimento});
        return QMessageBox::Ok;
    }
    if (fallimento)
        ++fallimentiSegnalati;
    // When Vuoto() holds, the plain text goes to Messaggio; otherwise the entries go to
    // MessaggioElenco.
    if (testo.Vuoto())
        return interazione().Messaggio(padre, icona, titoloBox, testo.Testo(), pulsanti);
    return interazione().MessaggioElenco(padre, icona, titoloBox, testo, pulsanti);
}

} // namespace

QMessageBox::StandardButton MsgBox(const ElencoVoci& testo, QMessageBox::Icon icona,
                                   QMessageBox::StandardButtons pulsanti, const QString& titolo,
                                   QWidget* padre)
{
    // Only the critical and warning icons count as failure reports here.
    const bool fallimento = icona == QMessageBox::Critical || icona == QMessageBox::Warning;
    return MostraBox(testo, icona, pulsanti, titolo, padre, fallimento);
}

QMessageBox::StandardButton MsgBoxFallimento(const ElencoVoci& testo, QMessageBox::Icon icona,
                                             QMessageBox::StandardButtons pulsanti,
                                             const QString& titolo, QWidget* padre)
{
    return MostraBox(testo, icona, pulsanti, titolo, padre, true);
}

int FallimentiSegnalati()
{
    return fallimentiSegnalati;
}

AvvisiDiAvvio::AvvisiDiAvvio()
{
    avvisiTrattenuti.emplace();
}

AvvisiDiAvvio::~AvvisiDiAvvio()
{
    avvisiTrattenuti.reset();
}

void AvvisiDiAvvio::Mostra(QWidget* finestra)
{
    if (!avvisiTrattenuti)
        return;
    // The queue is switched off before the replay, so the replayed Ok boxes are shown rather than
    // queued again. A second call, or the destructor, then finds nothing.
    const QList<AvvisoTrattenuto> avvisi = *std::exchange(avvisiTrattenuti, std::nullopt);
    for (const AvvisoTrattenuto& avviso : avvisi)
        MostraBox(avviso.testo, avviso.icona, QMessageBox::Ok, avviso.titolo, finestra,
                  avviso.fallimento);
}

bool InterazioneInCorso()
{
    return interazioniAperte > 0;
}

QString SuffissoDelFiltro(const QString& filtroQt)
{
    const qsizetype aperta = filtroQt.lastIndexOf(QLatin1Char('('));
    const qsizetype chiusa = filtroQt.lastIndexOf(QLatin1Char(')'));
    // Text with no brackets, or with ")" before the last "(", gives no suffix.
    if (aperta < 0 || chiusa < aperta)
        return {};
    const QString schema = filtroQt.mid(aperta + 1, chiusa - aperta - 1)
                               .split(QLatin1Char(' '), Qt::SkipEmptyParts)
                               .value(0);
    // Only the first pattern counts: "Text (*.txt *.log)" gives "*.txt", and then "txt". "All (*)"
    // fails this test.
    if (!schema.startsWith(QLatin1String("*.")))
        return {};
    const QString suffisso = schema.mid(2);
    // "*.*" and the like name no kind of file.
    if (suffisso.isEmpty() || suffisso.contains(QLatin1Char('*'))
        || suffisso.contains(QLatin1Char('?')))
        return {};
    return suffisso;
}

QString FiltroQt(const QString& filtro)
{
    const QStringList parti = filtro.split(QLatin1Char('|'));
    QStringList voci;
    // Parts are taken in text and pattern pairs, and a trailing text with no patterns is ignored.
    // "Text (*.txt)|*.txt; *.log|All|*.*" gives "Text (*.txt *.log);;All (*.*)".
    for (int i = 0; i + 1 < parti.size(); i += 2) {
        QStringList schemi = parti.at(i + 1).split(QLatin1Char(';'), Qt::SkipEmptyParts);
        for (QString& schema : schemi)
            schema = schema.trimmed();
        // Qt takes the patterns from the brackets that end the text; a text that already ends
        // with its patterns in brackets shows them once.
        QString testo = parti.at(i);
        if (testo.endsWith(QLatin1Char(')')) && testo.contains(QLatin1Char('(')))
            testo.truncate(testo.lastIndexOf(QLatin1Char('(')));
        else
            testo += QLatin1Char(' ');
        voci << testo + QLatin1Char('(') + schemi.join(QLatin1Char(' ')) + QLatin1Char(')');
    }
    return voci.join(QStringLiteral(";;"));
}
