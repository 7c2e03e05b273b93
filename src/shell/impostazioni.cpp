/*
 * Reads and writes the program's settings as decimal text through QSettings, each value addressed
 * by a "section/key" path. Writes go through ScriviImpostazione, which flushes at once and warns
 * on the first refused write of a run. Reads take the stored text with LeggiImpostazione and turn
 * it into a number with NumeroImpostazione. CaricaImpostazioni fills the global Opzioni record
 * from section General in one pass. The window placement is clamped to 16 bits before it is
 * stored, so it fits the loader's fields when it is read back.
 */
#include "impostazioni.h"

#include "catalogo.h"
#include "fileinteri.h"
#include "globali.h"
#include "interazione.h"

#include <QSettings>

#include <cmath>
#include <limits>
#include <utility>

namespace {

// A fresh QSettings object is made on each call, and each one opens the same store by organization
// and application name.
QSettings store()
{
    return QSettings(QStringLiteral("Quorna"), QStringLiteral("Quorna"));
}

QString percorso(const QString& sezione, const QString& chiave)
{
    // "General" and "W" give "General/W": key W inside group General.
    return sezione + QLatin1Char('/') + chiave;
}

const QString ChiaveAlbero = QStringLiteral("TreeWidth");
constexpr int VoceNonMemorizzate = 992;

// Thrown inside the loader only, to reach its one error handler.
struct ValoreNonValido {};

template <class Campo>
Campo leggiCampo(const QString& chiave, Campo predefinito)
{
    // An absent key gives the default. A key that is present must convert and fit its field, or
    // the whole load falls back.
    const auto testo = LeggiImpostazione(QStringLiteral("General"), chiave);
    if (!testo)
        return predefinito;
    const auto numero = NumeroImpostazione(*testo);
    // The bounds are those of the field type: for int16_t a stored "40000" throws, and for uint8_t
    // a stored "-1" throws.
    if (!numero || *numero < std::numeric_limits<Campo>::min()
        || *numero > std::numeric_limits<Campo>::max())
        throw ValoreNonValido{};
    return static_cast<Campo>(*numero);
}

int16_t limitato16(int valore)
{
    const int minimo = std::numeric_limits<int16_t>::min();
    const int massimo = std::numeric_limits<int16_t>::max();
    // Clamps rather than wraps: 40000 becomes 32767 and -40000 becomes -32768.
    return static_cast<int16_t>(qBound(minimo, valore, massimo));
}

} // namespace

std::optional<long long> NumeroImpostazione(const QString& testo)
{
    bool ok = false;
    const double valore = testo.trimmed().toDouble(&ok);
    // Values above 1e15 in size are refused, which keeps the cast below within long long. "nan"
    // and "inf" convert but are not finite.
    if (!ok || !std::isfinite(valore) || std::fabs(valore) > 1e15)
        return std::nullopt;
    // nearbyint follows the current rounding mode. Under the default mode " 2.5 " gives 2 and
    // "3.5" gives 4.
    return static_cast<long long>(std::nearbyint(valore));
}

std::optional<QString> LeggiImpostazione(const QString& sezione, const QString& chiave)
{
    const QVariant valore = store().value(percorso(sezione, chiave));
    if (!valore.isValid())
        return std::nullopt;
    return valore.toString();
}

void ScriviImpostazione(const QString& sezione, const QString& chiave, int valore)
{
    auto settings = store();
    settings.setValue(percorso(sezione, chiave), QString::number(valore));
    // Flushes now, so that status() below reports this write.
    settings.sync();
    // The run goes on with the value. A store that takes no write refuses every value of a
    // dialog: the user hears of it once.
    static bool detto = false;
    if (settings.status() == QSettings::AccessError && !std::exchange(detto, true))
        MsgBox(ConFileNonScritto(Msg(VoceNonMemorizzate),
                                 {settings.fileName(), MotivoFileRifiutato::Scrittura}),
               QMessageBox::Warning);
}

void CaricaImpostazioni()
{
    Impostazioni letti;
    try {
        letti.Lingua = leggiCampo<uint8_t>(QStringLiteral("Language"), 99);
        letti.AutoSaveRub = leggiCampo<uint8_t>(QStringLiteral("AutoSaveRub"), 0);
        letti.AutoLoadRub = leggiCampo<uint8_t>(QStringLiteral("AutoLoadRub"), 0);
        letti.SaveWindow = leggiCampo<uint8_t>(QStringLiteral("SaveWindow"), 0);
        letti.SplashScreen = leggiCampo<uint8_t>(QStringLiteral("SplashScreen"), 0);
        letti.AutoLoadOPsList = leggiCampo<uint8_t>(QStringLiteral("AutoLoadOPsList"), 0);
        letti.X = leggiCampo<int16_t>(QStringLiteral("X"), 0);
        letti.Y = leggiCampo<int16_t>(QStringLiteral("Y"), 0);
        letti.W = leggiCampo<int16_t>(QStringLiteral("W"), 800);
        letti.H = leggiCampo<int16_t>(QStringLiteral("H"), 600);
    } catch (const ValoreNonValido&) {
        // Fields read before the bad one are dropped too, leaving defaults everywhere with a 640
        // by 480 window.
        letti = Impostazioni{};
        letti.W = 640;
        letti.H = 480;
    }
    // Opzioni is assigned only here, so a failed load never leaves it half read.
    Opzioni = letti;
}

void SalvaLarghezzaAlbero(int twips)
{
    ScriviImpostazione(QStringLiteral("General"), ChiaveAlbero, limitato16(twips));
}

std::optional<int> LarghezzaAlberoMemorizzata()
{
    const auto testo = LeggiImpostazione(QStringLiteral("General"), ChiaveAlbero);
    const auto numero = testo ? NumeroImpostazione(*testo) : std::nullopt;
    // Only 1 to 32767 counts as a width: "0", "-5", non-numeric text or a missing key give
    // nothing.
    if (!numero || *numero <= 0 || *numero > std::numeric_limits<int16_t>::max())
        return std::nullopt;
    return static_cast<int>(*numero);
}

void SalvaPosizioneFinestra(const QRect& twips)
{
    const QString general = QStringLiteral("General");
    ScriviImpostazione(general, QStringLiteral("X"), limitato16(twips.x()));
    ScriviImpostazione(general, QStringLiteral("Y"), limitato16(twips.y()));
    ScriviImpostazione(general, QStringLiteral("W"), limitato16(twips.width()));
    ScriviImpostazione(general, QStringLiteral("H"), limitato16(twips.height()));
}
