#pragma once

// The phonebook's dialogue with the phone: reading a memory or a call list into the table,
// writing or erasing one entry, writing the SIM and phone memories back.

#include "tabella.h"
#include "telefono.h"

#include <QString>

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <vector>

// How a reading ended. A lost link (dropped, closed, silent, cancelled), or a memory whose number
// of positions the phone does not tell, leaves the memory unread with what it held before; a
// memory the phone refuses to select or to list ends read, as one the phone does not have, with
// the refusal kept in RifiutiRubrica.
enum class EsitoLettura {
    Letta,
    Rifiutata, // the phone refused to select or list the memory: read, empty, no positions
    CollegamentoPerso,
    Illeggibile, // neither "AT+CPBS?" nor "AT+CPBR=?" told how many positions to read
};

// Reads memory 0 to 3 from the phone into the table, with its counts and limits, and marks it
// read; the lines that could not be read are kept in RigheNonLette. The memory changes only when
// the whole reading succeeded. The positions read are 1 to
// the total of "AT+CPBS?", at most 250; a phone that gives no total is asked for the positions of
// its "AT+CPBR=?" range when that runs from 1.
EsitoLettura LeggiRubrica(uint8_t memoria);

// Stores one entry line of a read reply (without its result prefix) at its own position of the
// memory; a position outside 1 to 250 stores nothing. A name not well formed in the phone's set
// is stored unknown. False for a line that cannot be read: no position, or no number in quotes.
using PosizioniMemoria = std::array<VoceRubrica, MaxPosizioniRubrica + 1>;
bool DecodificaVoceRubrica(const QString& riga, PosizioniMemoria& memoria);

// Why the name cannot go to the phone, as the user is told: the phone's character set is not
// known, or it lacks these letters of it. Empty when it can: it is empty, or the set carries
// every letter.
QString NomeNonScrivibile(const QString& nome);

// Why the number cannot go to the phone, as the user is told: the characters of it no dial
// string holds (27.007: digits, "*", "#", "+", "A" to "D", and the modifiers ",", "T", "P", "!",
// "W", "@", in either case), named as LettereNominate names them. Empty when it can.
QString NumeroNonScrivibile(const QString& numero);

// Writes the entry at a position of memory 0 to 3, or erases it when name and number are both
// empty; on the phone's OK the table follows, holding the name as the phone now holds it. The
// position is read first: where the phone no longer holds there what the table holds (free for a
// new entry, the same name and number for one to change or erase), as its keypad or another
// program may have changed it since it was read, nothing is written, the user is told, and the
// memory is marked unread, so that its view reads it afresh. False then; when the phone refused
// the memory, the read or the entry (its line then goes to `rifiuto`, when given); when the link
// failed; and, with nothing sent, when the position is not one of 1 to 250 or the name or the
// number cannot go to the phone (NomeNonScrivibile, NumeroNonScrivibile).
bool ScriviVoceRubrica(uint8_t memoria, const QString& posizione, const QString& nome,
                       const QString& numero, QString* rifiuto = nullptr);

// An entry the user is told of, and why, in the user's words (empty when there is nothing more
// to say of it); position 0 stands for the whole memory.
struct VoceSegnalata {
    int memoria = 0;
    int posizione = 0;
    QString motivo;
};

// An entry's name and number; both empty for a free position.
struct TestiVoce {
    QString nome;
    QString numero;
};

// What Put Phonebook is to write, settled before anything is written.
struct PianoScrittura {
    // The used entries of the SIM and phone memories that are not to go to the phone, with why: a
    // name the phone's set lacks letters of (named), one that could not be read, a number holding
    // characters no number has (named), a name holding "?", or a name or number the phonebook
    // file may have cut, where the phone holds letters or digits the entry written would
    // replace, and a number with more digits than its memory takes (a number cut would be
    // another person's).
    std::vector<VoceSegnalata> saltate;
    // The entries to be written whose name is longer than their memory takes, each with the name
    // cut as it will be written (a red name keeps its mark).
    std::vector<VoceSegnalata> tagliate;
    // The longest number and name each memory takes, as the phone gave them before anything was
    // written; 0 where it did not tell.
    std::array<LimitiMemoria, NumMemorie> limiti{};
    // By memory and position, the name and number to write in place of the table's: the phone's
    // own where the table holds them as the phonebook file keeps them.
    std::map<std::pair<int, int>, TestiVoce> testiDelTelefono;
    // The link was lost while the phone's names were read: nothing is to be sent, nor asked.
    bool collegamentoPerso = false;
};

// A "?" in a name may stand for a letter lost on its way: in IRA and 8859-1 one the phone's set
// lacks, as such a phone gives "?" for it; in another set one the phonebook file, whose code page
// lacks it, kept as "?". A name or number that fills the phonebook file's field may be the start
// of a longer one the phone holds. So where the table may hold what the file made of the phone's
// own, the entry goes to a phone only where the phone holds nothing it would lose: a free
// position, a name or number the phone holds none of, or the phone's own as the file keeps it,
// which is then written back as the phone gives it. The limits of each memory, and those
// entries, are read from the phone first, under the wait window.
PianoScrittura PreparaScrittura();

// What the writing-back did, entries in memory and position order: those the phone took, those
// it did not, and the one whose write the link was lost under, which the phone may have taken.
struct EsitoScritturaRubrica {
    std::vector<VoceSegnalata> scritte;
    std::vector<VoceSegnalata> nonScritte;
    std::vector<VoceSegnalata> senzaRisposta;
    bool collegamentoPerso = false;
};

// Writes every used entry of the SIM and phone memories back, each once, but those the plan
// skips, with the phone's own names and numbers it keeps, each name cut to the limit the plan
// holds for its memory; an accepted write leaves the table holding what the phone got. The entries
// not written: those skipped, those the phone refused, with its reason, and, once the link is lost,
// which ends the writing, those left (all of them when the link was lost as the plan was made). A
// memory holding one of them or the one without answer is marked unread, so that its next view
// reads the phone again.
EsitoScritturaRubrica ScriviRubrica(const PianoScrittura& piano);

// Reads memories 0 to 3 in turn, or only those not yet read while the line is free, and tells the
// user once of the memories the phone refused, with its reasons, and, when a phonebook file is
// to be saved from the reading (`fileDaSalvare`), that the file keeps what it held for them;
// then, once, of the lines that could not be read. False when the link was lost, which ends the
// reading.
bool LeggiMemorie(bool soloNonLette, bool fileDaSalvare = false);

// Reads call list 0 to 2 (received, missed, dialled) into the table and marks it read; the
// names come from the phonebook when it knows the number. A list the phone refused to select or
// to list is read, without calls, with the refusal kept in RifiutiListe. The lines that could
// not be read are counted in `nonLette`, when given.
EsitoLettura LeggiListaChiamate(uint8_t lista, size_t* nonLette = nullptr);
// Reads the three lists in turn, until the link is lost, and tells the user once of those the
// phone refused, with its reasons, then of the lines that could not be read.
void LeggiListeChiamate();

// As DecodificaVoceRubrica, for a call list's positions 1 to 10; the name is the phonebook's for
// the number, else the one the phone gave with the call.
using PosizioniLista = std::array<VoceChiamata, MaxChiamate + 1>;
bool DecodificaVoceChiamata(const QString& riga, PosizioniLista& lista);

// "RC", "MC", "LD" for lists 0 to 2.
QString CodiceLista(int lista);
