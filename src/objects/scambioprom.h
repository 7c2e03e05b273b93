#pragma once

// The reminders between the phone's "vcs" positions 1 to 30 and Telefono.Promemoria.

#include "promemoria.h"
#include "rifiuti.h"
#include "trasferimento.h"

#include <QString>
#include <QStringList>

// The vCalendar text of position n; empty for an empty position or one the phone refused.
Lettura LeggiProm(int posizione, QString& testo);

// Reads positions 1 to 30 under the wait window. The table and Telefono.PromLetti change only
// when every position was read: a lost link keeps what was there. The positions the phone
// refused are marked so in the table and go to `rifiutate`, one line for each reason.
bool LeggiTuttiProm(LettureRifiutate& rifiutate);
// The reminders at these positions as the user is told of them: "Alarms 7, 12".
QString PromemoriaAlle(const QStringList& posizioni);

// The letters the dialog's values would lose on their way to position n, as the user is told of
// them: those the charsets of the entry's lines lack, which would reach the phone as "?". Empty
// when every letter goes as itself.
QString LetterePerseProm(int posizione, const ValoriProm& valori, const ValoriProm& prima);
// How a write or a delete at a position the view showed ended. Each first reads the position:
// the phone's keypad may have changed it since the view was read, and nothing goes where the
// phone holds what the user was not shown.
enum class EsitoProm {
    Fatto,
    // The phone holds there something else than slot n (its own text as the view was read, or
    // nothing for a free slot): nothing was sent. Where the table is the phone's,
    // Telefono.PromLetti is lowered so that the view is read afresh; a list loaded from a file
    // stays as it is.
    Cambiato,
    LetturaRifiutata, // the phone refused to read the position: nothing was sent
    Rifiutato,        // the phone refused the delete
    NonFatto,         // the link failed, or the phone did not take the write or give it back
};
// What the user is told of a position found changed.
QString PosizioneCambiata(int posizione);

// Writes the dialog's values to position n under the wait window, then reads it back into slot
// n; the entry the position holds changes in what the user changed from the values the dialog
// opened with, `prima`. Slot n changes only when the phone took it and gave it back. A text that
// would lose letters goes only `lettereAccettate`, once the user was told of them; else nothing
// is sent.
EsitoProm ScriviProm(int posizione, const ValoriProm& valori, const ValoriProm& prima,
                     bool lettereAccettate = false);
// Writes slot n of the table to position n (the caller shows the wait window), then reads it
// back into slot n, with the same result and the same rule for letters lost.
bool ScriviPromDaRecord(int posizione, bool lettereAccettate = false);
// Deletes position n, once the phone was found to hold there what the view showed. The table is
// the caller's.
EsitoProm EliminaProm(int posizione);
// Deletes position n whatever it holds, as sending the whole list does; true on the phone's bare
// OK, and `esito`, when given, tells how the exchange ended.
bool CancellaProm(int posizione, EsitoAT* esito = nullptr);
