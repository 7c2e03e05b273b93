#pragma once

// Reminders compared field by field, and their trip to the phone and back.

#include "comune.h"

#include "codecs.h"
#include "fileprom.h"
#include "globali.h"
#include "promemoria.h"
#include "setcaratteri.h"

#include <QDateTime>
#include <QRegularExpression>
#include <QStringList>
#include <QTimeZone>

#include <array>
#include <utility>

// A reminder's text fields in the order of the reminder file's record, and their widths there.
template <class Prom>
auto CampiProm(Prom& p)
{
    return std::array{&p.Categoria,    &p.Ripetizione,   &p.RipetizioneTesto, &p.Allarme.Data,
                      &p.Allarme.Ora,  &p.Allarme.Stamp, &p.Inizio.Data,      &p.Inizio.Ora,
                      &p.Inizio.Stamp, &p.Descrizione};
}
constexpr std::array<qsizetype, 10> LarghezzeProm{15, 2, 11, 10, 8, 14, 10, 8, 14, 16};

inline QString DescriviProm(const ::Promemoria& p)
{
    QStringList campi;
    for (const QString* campo : CampiProm(p))
        campi << *campo;
    return campi.join(QStringLiteral("|"));
}

// A field as the reminder file gives it back: its first letters (code points) up to the width,
// each as the code page carries it, "?" for one it lacks, then blanks.
inline QString CampoDalFile(const QString& campo, qsizetype larghezza)
{
    const QList<uint> lettere = campo.toUcs4();
    QString letto;
    for (qsizetype i = 0; i < std::min(larghezza, lettere.size()); ++i)
        letto += NelCodicePagina(QStringView(QChar::fromUcs4(char32_t(lettere[i]))).toString());
    return letto + QString(larghezza - letto.size(), QLatin1Char(' '));
}

// Any table saved to the reminder file opens again the same, field for field: its used slots in
// order from slot 1, each field as CampoDalFile gives it back, and every slot after them free.
inline void ControllaFileProm(const TabellaProm& tabella)
{
    const QString percorso = FileDiLavoro(QStringLiteral("andata.cal"));
    Telefono.Promemoria = tabella;
    Verifica(SalvaFileProm(percorso), "the reminders are saved");
    Verifica(CaricaFileProm(percorso), "a saved reminder file opens again");
    size_t slot = 1;
    for (size_t k = 1; k < tabella.size(); ++k) {
        const ::Promemoria& salvato = tabella[k];
        if (!PromUsato(salvato))
            continue;
        QStringList attesi;
        size_t n = 0;
        for (const QString* campo : CampiProm(salvato))
            attesi << CampoDalFile(*campo, LarghezzeProm[n++]);
        const QString riletto = DescriviProm(Telefono.Promemoria[slot++]);
        Verifica(riletto == attesi.join(QStringLiteral("|")),
                 "a saved reminder opens again field for field, with \"?\" only for letters the "
                 "file's code page lacks",
                 DescriviProm(salvato) + QStringLiteral("\n") + riletto);
    }
    for (; slot < tabella.size(); ++slot)
        Verifica(!PromUsato(Telefono.Promemoria[slot]), "no slot opens used that was not saved");
}

// A reminder as the phone keeps it when sent: its vCalendar text in the phone's code page, and
// read back from there.
inline ::Promemoria CopiaDelTelefono(const ::Promemoria& prom, QString* testo = nullptr)
{
    const QString inviato = NelCodicePagina(CodificaVCalendarDaRecord(prom));
    if (testo)
        *testo = inviato;
    return PromDaTelefono(inviato);
}

// A text field as it comes back from the phone: what the code page carries of it, without its
// NULs and the blanks that pad it, in a field of its width again; a field left with nothing is
// not sent, and comes back never written. A tab or a no-break space stays.
inline QString CampoDalTelefono(const QString& campo)
{
    const QString valore = TagliaSpazi(NelCodicePagina(QString(campo).remove(QChar())));
    const auto larghezza = static_cast<int>(NumeroLettere(campo));
    return valore.isEmpty() ? QString(larghezza, QChar()) : CampoInLettere(valore, larghezza);
}

// A stamp as it comes back from the phone: without its NULs, and never written when it holds
// nothing but blanks.
inline QString StampDalTelefono(const QString& stamp)
{
    const QString valore = NelCodicePagina(QString(stamp).remove(QChar()));
    return TagliaSpazi(valore).isEmpty() ? QString(14, QChar()) : CampoInLettere(valore, 14);
}

// The copy the phone keeps of a reminder built from its fields alone.
inline ::Promemoria CopiaDaiCampi(const ::Promemoria& prom, QString* testo = nullptr)
{
    ::Promemoria campi = prom;
    campi.Originale.clear();
    return CopiaDelTelefono(campi, testo);
}

// A reminder read from the phone goes back as the phone gave it. One built from its fields keeps
// its category, text and start, less NULs and the blanks that pad them, its alarm goes at its
// start, and no value carries a control byte: only CR LF ends a line. Its copy, built again from
// the fields read back, must not change.
inline void ControllaInvioProm(const ::Promemoria& prom)
{
    QString testo;
    const ::Promemoria copia = CopiaDelTelefono(prom, &testo);
    const QString dettagli = DescriviProm(prom) + QStringLiteral("\n") + DescriviProm(copia)
                             + QStringLiteral("\n") + testo;
    if (!prom.Originale.isEmpty()) {
        Verifica(testo == NelCodicePagina(prom.Originale),
                 "a reminder read from the phone goes back byte for byte", dettagli);
    } else {
        static const QRegularExpression controllo(
            QStringLiteral("[\\x00-\\x09\\x0B\\x0C\\x0E-\\x1F\\x7F]|\\r(?!\\n)|(?<!\\r)\\n"));
        Verifica(!controllo.match(testo).hasMatch(),
                 "a reminder built from its fields carries no control byte", dettagli);
        const ::Promemoria campi = DecodificaVCalendar(testo);
        Verifica(campi.Categoria == CampoDalTelefono(prom.Categoria)
                     && campi.Descrizione == CampoDalTelefono(prom.Descrizione),
                 "a reminder sent to the phone keeps its category and text but their padding",
                 dettagli);
        const QString inizio = StampDalTelefono(prom.Inizio.Stamp);
        Verifica(campi.Inizio.Stamp == inizio && campi.Allarme.Stamp == inizio,
                 "a reminder sent to the phone keeps its start, and its alarm goes at its start",
                 dettagli);
        const QString ora = TagliaSpaziFinali(inizio.mid(8));
        Verifica(!prom.Inizio.Utc || ora.size() < 6 || (campi.Inizio.Utc && campi.Allarme.Utc),
                 "a time given in UTC is sent in UTC", dettagli);
    }
    const ::Promemoria ricostruita = prom.Originale.isEmpty() ? copia : CopiaDaiCampi(prom);
    const ::Promemoria riletta = CopiaDaiCampi(ricostruita, &testo);
    Verifica(DescriviProm(riletta) == DescriviProm(ricostruita),
             "a reminder read back from the phone reads back the same when built again",
             DescriviProm(ricostruita) + QStringLiteral("\n") + DescriviProm(riletta)
                 + QStringLiteral("\n") + testo);
}

// A stamp YYYYMMDDHHMMSS as an instant; an invalid one for any other.
inline QDateTime IstanteDelloStamp(const QString& stamp)
{
    const QDate data = QDate::fromString(stamp.left(8), QStringLiteral("yyyyMMdd"));
    const QTime ora = QTime::fromString(stamp.mid(8), QStringLiteral("HHmmss"));
    return data.isValid() && ora.isValid() ? QDateTime(data, ora, QTimeZone::utc()) : QDateTime();
}

// The text with each letter that `perse` names (as the user is told of them) as "?".
inline QString ConPerse(const QString& testo, const QString& perse)
{
    const QStringList nominate = perse.split(QLatin1Char(' '));
    QString risultato;
    for (const char32_t carattere : testo.toUcs4()) {
        const QString lettera = QStringView(QChar::fromUcs4(carattere)).toString();
        risultato += nominate.contains(LettereNominate(lettera)) ? QStringLiteral("?") : lettera;
    }
    return risultato;
}

// The dialog's changes to a reminder a position holds: what the user changed reads back as the
// user set it, but for the letters the user was told its line cannot carry, which read back as
// "?" (a text in letters outside every charset tries it); and an alarm keeps its distance from
// the start, or goes at it where there is no distance to keep, or stays where it holds no time.
inline void ControllaModifica(const QString& testo)
{
    const ValoriProm prima{QStringLiteral("11"),   QStringLiteral("3"),
                           QStringLiteral("2024"), QStringLiteral("18"),
                           QStringLiteral("0"),    QStringLiteral("0"),
                           QStringLiteral("x"),    QStringLiteral("MISCELLANEOUS"),
                           QStringLiteral("D1"),   false};
    const ::Promemoria vecchia = DecodificaVCalendar(testo);
    const std::array<std::pair<QString, QString>, 2> modifiche{
        std::pair(QStringLiteral("Y1"), QStringLiteral("Nuovo testo")),
        std::pair(QString(), QStringLiteral("Ωж𝄞ř€日"))};
    for (const auto& [ripetizione, nuovoTesto] : modifiche) {
        const ValoriProm dopo{QStringLiteral("2"),
                              QStringLiteral("01"),
                              QStringLiteral("2025"),
                              QStringLiteral("03"),
                              QStringLiteral("4"),
                              QStringLiteral("05"),
                              nuovoTesto,
                              QStringLiteral("MEETING"),
                              ripetizione,
                              true};
        QString perse;
        const QString modificato = VCalendarDelDialogo(testo, prima, dopo, &perse);
        const ::Promemoria nuova = DecodificaVCalendar(NelCodicePagina(modificato));
        const QString dettagli = testo + QStringLiteral("\n--\n") + modificato
                                 + QStringLiteral("\n--\n") + DescriviProm(nuova)
                                 + QStringLiteral("\n--\n") + perse;
        Verifica(nuova.Descrizione == CampoInLettere(ConPerse(dopo.testo, perse), 16)
                     && nuova.Categoria == CampoInLettere(dopo.categoria, 15)
                     && ValoreCampo(nuova.Ripetizione) == ripetizione
                     && nuova.Inizio.Stamp == QLatin1String("20250102030405") && nuova.Inizio.Utc,
                 "what the user changed reads back as the user set it, or the user was told "
                 "which letters it cannot keep",
                 dettagli);
        const QDateTime allarme = IstanteDelloStamp(vecchia.Allarme.Stamp);
        const QDateTime inizio = IstanteDelloStamp(vecchia.Inizio.Stamp);
        const bool stessaDistanza = allarme.isValid() && inizio.isValid()
                                    && inizio.secsTo(allarme)
                                           == IstanteDelloStamp(nuova.Inizio.Stamp)
                                                  .secsTo(IstanteDelloStamp(nuova.Allarme.Stamp));
        Verifica(stessaDistanza || nuova.Allarme.Stamp == nuova.Inizio.Stamp
                     || (!allarme.isValid() && nuova.Allarme.Stamp == vecchia.Allarme.Stamp),
                 "an alarm keeps its distance from the start", dettagli);
    }
}
