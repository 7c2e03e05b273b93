#include "elencovoci.h"

#include "catalogo.h"

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QWindow>

#include <algorithm>
#include <optional>
#include <utility>

namespace {

// Between who and what: French puts a space before the colon.
constexpr int VoceDuePunti = 911;
// However small the screen, the list shows at least these lines.
constexpr int RigheMinime = 3;

QString TestoMostrato(const QString& testo)
{
    return QString(testo).replace(QLatin1String("\r\n"), QLatin1String("\n"));
}

QLabel* Etichetta(const QString& testo, bool aCapo)
{
    auto* etichetta = new QLabel(TestoMostrato(testo));
    etichetta->setTextFormat(Qt::PlainText);
    etichetta->setWordWrap(aCapo);
    etichetta->setTextInteractionFlags(Qt::TextInteractionFlags(etichetta->style()->styleHint(
        QStyle::SH_MessageBox_TextInteractionFlags, nullptr, etichetta)));
    return etichetta;
}

// The button that Esc and the window's close button give, as a message box chooses it.
QMessageBox::StandardButton PulsanteDiFuga(QMessageBox::StandardButtons pulsanti)
{
    for (const QMessageBox::StandardButton pulsante :
         {QMessageBox::Cancel, QMessageBox::No, QMessageBox::Ok})
        if (pulsanti.testFlag(pulsante))
            return pulsante;
    return QMessageBox::NoButton;
}

// The picture of a message box's icon.
std::optional<QStyle::StandardPixmap> Simbolo(QMessageBox::Icon icona)
{
    switch (icona) {
    case QMessageBox::Information:
        return QStyle::SP_MessageBoxInformation;
    case QMessageBox::Warning:
        return QStyle::SP_MessageBoxWarning;
    case QMessageBox::Critical:
        return QStyle::SP_MessageBoxCritical;
    case QMessageBox::Question:
        return QStyle::SP_MessageBoxQuestion;
    case QMessageBox::NoIcon:
        break;
    }
    return std::nullopt;
}

// The frame a window manager puts round a window: that of the window the box opens over, once
// it has one, else as much as Qt allows for a frame not known yet when it places a dialog.
QMargins Cornice(const QWidget* padre)
{
    const QWindow* finestra = padre ? padre->window()->windowHandle() : nullptr;
    const QMargins cornice = finestra ? finestra->frameMargins() : QMargins();
    return cornice.isNull() ? QMargins(10, 40, 10, 10) : cornice;
}

class BoxElenco : public QDialog {
public:
    BoxElenco(QWidget* padre, QMessageBox::Icon icona, const QString& titolo,
              const ElencoVoci& elenco, QMessageBox::StandardButtons pulsanti)
        : QDialog(padre), griglia(new QGridLayout(this)), fuga(PulsanteDiFuga(pulsanti))
    {
        setWindowTitle(titolo);
        componi(icona, elenco);
        aggiungiPulsanti(pulsanti);
        adatta(padre);
    }

    void reject() override
    {
        if (fuga != QMessageBox::NoButton)
            done(fuga);
    }

private:
    // The icon on the left; on its right the heading, the list and the closing line.
    void componi(QMessageBox::Icon icona, const ElencoVoci& elenco)
    {
        if (const std::optional<QStyle::StandardPixmap> simbolo = Simbolo(icona)) {
            immagine = new QLabel;
            const int lato = style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, this);
            immagine->setPixmap(style()->standardIcon(*simbolo, nullptr, this).pixmap(lato, lato));
            griglia->addWidget(immagine, 0, 0, 3, 1, Qt::AlignTop);
        }
        testi << Etichetta(elenco.Intestazione(), true);
        griglia->addWidget(testi.last(), 0, 1);
        righe = Etichetta(elenco.Righe().join(QLatin1Char('\n')), false);
        righe->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        righe->setContentsMargins(4, 2, 4, 2);
        lista = new QScrollArea;
        lista->setWidget(righe);
        lista->setWidgetResizable(true);
        griglia->addWidget(lista, 1, 1);
        if (!elenco.Chiusura().isEmpty()) {
            testi << Etichetta(elenco.Chiusura(), true);
            griglia->addWidget(testi.last(), 2, 1);
        }
    }

    // Yes or OK answers Enter, as in a message box.
    void aggiungiPulsanti(QMessageBox::StandardButtons pulsanti)
    {
        auto* scatola
            = new QDialogButtonBox(QDialogButtonBox::StandardButtons(int(pulsanti)), this);
        connect(scatola, &QDialogButtonBox::clicked, this,
                [this, scatola](QAbstractButton* b) { done(scatola->standardButton(b)); });
        griglia->addWidget(scatola, 3, 0, 1, 2);
        for (const QDialogButtonBox::StandardButton scelta :
             {QDialogButtonBox::Ok, QDialogButtonBox::Yes})
            if (QPushButton* pulsante = scatola->button(scelta)) {
                pulsante->setDefault(true);
                pulsante->setFocus();
                return;
            }
    }

    // The texts as wide as a message box lets them be before they wrap, the list as wide as
    // its longest line and as tall as all of it, and the title whole, as far as the screen
    // allows with the frame: beyond that the list scrolls.
    void adatta(const QWidget* padre)
    {
        const QRect spazio = (padre ? padre->screen() : screen())
                                 ->availableGeometry()
                                 .marginsRemoved(Cornice(padre));
        const int barra = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, lista);
        const int bordi = 2 * lista->frameWidth();
        const int naturale = righe->sizeHint().width() + bordi + barra;
        const int colonna = std::min(
            std::max(naturale, std::min(larghezzaTesti(), std::min(spazio.width() / 2, 500))),
            spazio.width() - accanto());
        lista->setMinimumWidth(std::min(naturale, colonna));
        const QFontMetrics caratteri(QApplication::font("QMdiSubWindowTitleBar"));
        const int larghezza = std::min(
            std::max(colonna + accanto(), caratteri.horizontalAdvance(windowTitle()) + 50),
            spazio.width());
        const int intera = righe->sizeHint().height() + bordi + (naturale > colonna ? barra : 0);
        lista->setFixedHeight(intera);
        const int tutta = altezzaPer(larghezza);
        const int minima
            = std::min(intera, RigheMinime * righe->fontMetrics().lineSpacing() + bordi);
        const int altezzaLista = std::max(intera - std::max(0, tutta - spazio.height()), minima);
        // The user may make the box taller, as far as the whole list.
        lista->setMinimumHeight(altezzaLista);
        lista->setMaximumHeight(intera);
        resize(larghezza, tutta - (intera - altezzaLista));
    }

    // The widest line of the heading and of the closing line.
    int larghezzaTesti() const
    {
        int larghezza = 0;
        for (const QLabel* testo : testi)
            larghezza = std::max(larghezza, testo->fontMetrics().size(0, testo->text()).width());
        return larghezza;
    }

    // What lies beside the texts and the list: the margins, and the icon.
    int accanto() const
    {
        const QMargins margini = griglia->contentsMargins();
        return margini.left() + margini.right()
               + (immagine ? immagine->sizeHint().width() + griglia->horizontalSpacing() : 0);
    }

    int altezzaPer(int larghezza) const
    {
        return griglia->hasHeightForWidth() ? griglia->totalHeightForWidth(larghezza)
                                            : griglia->totalSizeHint().height();
    }

    QGridLayout* griglia;
    QLabel* immagine = nullptr;
    QList<QLabel*> testi;
    QScrollArea* lista = nullptr;
    QLabel* righe = nullptr;
    QMessageBox::StandardButton fuga;
};

} // namespace

ElencoVoci::ElencoVoci(QString intestazione) : intestazione(std::move(intestazione)) {}

void ElencoVoci::Aggiungi(const QString& chi, const QString& cosa)
{
    righe << (cosa.isEmpty() ? chi : chi + Msg(VoceDuePunti) + cosa);
}

void ElencoVoci::Aggiungi(const ElencoVoci& sezione)
{
    righe << sezione.intestazione << sezione.righe;
}

ElencoVoci ElencoVoci::ConChiusura(const QString& testo) const
{
    ElencoVoci chiuso = *this;
    chiuso.chiusura = testo;
    return chiuso;
}

QString ElencoVoci::Testo() const
{
    QStringList parti{intestazione};
    parti << righe;
    if (!chiusura.isEmpty())
        parti << chiusura;
    return parti.join(QStringLiteral("\r\n"));
}

QMessageBox::StandardButton MostraElencoVoci(QWidget* padre, QMessageBox::Icon icona,
                                             const QString& titolo, const ElencoVoci& elenco,
                                             QMessageBox::StandardButtons pulsanti)
{
    BoxElenco box(padre, icona, titolo, elenco, pulsanti);
    return static_cast<QMessageBox::StandardButton>(box.exec());
}
