// The look-ups over the phonebook table, the number check, the entry dialog's checks, and the
// AT texts the phonebook reads and writes.

#include "catalogo.h"
#include "codecs.h"
#include "globali.h"
#include "inputvoce.h"
#include "ricerche.h"
#include "righeat.h"
#include "scambiorubrica.h"
#include "setcaratteri.h"
#include "tabelle.h"
#include "vocabolario.h"

#include <QtTest>

class TstRubricaRicerche : public QObject {
    Q_OBJECT

private slots:
    // Runs once, before any test function and before the first call to init(); the row checks in
    // numeroDaNome compare Msg(333) against the text they expect after this call.
    void initTestCase() { TestiInglesi(); }

    // Qt Test calls this before every test function, so each one starts from the same table and no
    // test depends on entries another test left behind.
    void init()
    {
        // Value-initialising the whole global first wipes every entry and total that an earlier
        // test left, before the fixture is laid out again.
        Telefono = DatiTelefono{};
        // Per-memory totals: memory 0 holds 5 positions, memory 1 holds 2, memory 2 holds 300 and
        // memory 3 holds none. Searches must skip anything placed past a memory's total, as with
        // the entry in memory 3 below.
        Telefono.RubTotale = {5, 2, 300, 0};
        // Each call takes a memory index, a position, a name and a number, in the same field order
        // the direct assignment to memory 3 spells out. Memory 0 is the one the rows call the SIM,
        // and it is searched first.
        Voce(0, 2, "Anna", "0612345");
        // Found by number, this entry gives back the number itself, because it has no name.
        // Searched by an empty name, it is still not matched.
        Voce(0, 4, "", "+3900"); // a number with no name
        Voce(1, 1, "Fisso", "+44123");
        // Same name as memory 0 but a different number, so a name search shows which memory wins.
        Voce(2, 1, "Anna", "555");     // same name as the SIM's
        Voce(2, 2, "Ugo!", "0612345"); // same number as the SIM's
        // Position 250 is within memory 2's total of 300, so the row "last position kept" must
        // still find it.
        Voce(2, 250, "Ultimo", "250");
        // Written straight into the table rather than through the helper. With memory 3's total at
        // 0, any search that honours the totals never sees this entry.
        Telefono.Rubrica[3][1] = {"1", "Oltre", "999", false}; // beyond memory 3's total
    }

    // The lookup returns the stored name when one matches, and the number unchanged otherwise. The
    // rows cover the two rewrites of an international prefix: "+" plus two characters becomes "0",
    // and "0" becomes any "+xx".
    void nomeDaNumero_data()
    {
        QTest::addColumn<QString>("numero");
        QTest::addColumn<QString>("nome");
        QTest::newRow("exact, SIM first") << "0612345"
                                          << "Anna";
        // "+39612345" loses the "+" and its two characters, gains a leading 0, and becomes
        // "0612345", which matches Anna in memory 0.
        QTest::newRow("+cc to 0") << "+39612345"
                                  << "Anna";
        // The two characters after "+" need not be digits: "1x" is dropped just like "39".
        QTest::newRow("any two-character code") << "+1x612345"
                                                << "Anna";
        // In the other direction, "0123" loses its 0 and matches the digits that follow "+44" in
        // memory 1's "+44123".
        QTest::newRow("0 to +cc") << "0123"
                                  << "Fisso";
        // With the code length fixed at two, "+390612345" rewrites to "00612345". That matches
        // nothing, so the number comes back as given.
        QTest::newRow("three-digit code") << "+390612345"
                                          << "+390612345";
        QTest::newRow("unknown") << "777"
                                 << "777";
        QTest::newRow("entry without name") << "+3900"
                                            << "+3900";
        // Position 250 of memory 2 lies inside its total, so it is searched and found.
        QTest::newRow("last position kept") << "250"
                                            << "Ultimo";
        // "999" is stored only in memory 3, whose total is 0, so it is not found and the number is
        // returned.
        QTest::newRow("beyond the total") << "999"
                                          << "999";
        // A lone "+" has no two characters to drop; the lookup must not fail on it and simply
        // returns it.
        QTest::newRow("lone plus") << "+"
                                   << "+";
        QTest::newRow("empty") << ""
                               << "";
    }

    // Each row of the table above drives one comparison here.
    void nomeDaNumero()
    {
        QFETCH(QString, numero);
        QFETCH(QString, nome);
        QCOMPARE(CercaNomeDaNumero(numero), nome);
    }

    // The name lookup is exact: case and a trailing "!" both count. When nothing matches, it
    // returns the text of Msg(333) rather than an empty string.
    void numeroDaNome_data()
    {
        QTest::addColumn<QString>("nome");
        QTest::addColumn<QString>("numero");
        // "Anna" exists in memory 0 with "0612345" and in memory 2 with "555"; memory 0's number
        // wins.
        QTest::newRow("SIM before phone") << "Anna"
                                          << "0612345";
        // "Ugo!" exists only in memory 2, and the "!" must be part of the search for it to match.
        QTest::newRow("phone only, mark included") << "Ugo!"
                                                   << "0612345";
        QTest::newRow("mark is part of the name") << "Ugo" << Msg(333);
        QTest::newRow("case matters") << "anna" << Msg(333);
        QTest::newRow("special SIM") << "Fisso"
                                     << "+44123";
        // Memory 0's position 4 holds an empty name, yet searching with "" still returns the
        // not-found text, so an empty name never matches.
        QTest::newRow("an empty name finds no entry") << "" << Msg(333);
    }

    void numeroDaNome()
    {
        QFETCH(QString, nome);
        QFETCH(QString, numero);
        QCOMPARE(CercaNumeroDaNome(nome), numero);
        // Checked on every row, so the rows expecting Msg(333) are known to be comparing against
        // this exact text.
        QCOMPARE(Msg(333), QStringLiteral("Unknow"));
    }

    // A valid number holds only ASCII digits, "*" and "#", with at most one "+", and only as its
    // first character. Empty is invalid, but a lone "+" is valid.
    void validaNumero_data()
    {
        QTest::addColumn<QString>("numero");
        QTest::addColumn<bool>("valido");
        QTest::newRow("empty") << "" << false;
        QTest::newRow("lone plus") << "+" << true;
        QTest::newRow("international") << "+39333123" << true;
        QTest::newRow("codes") << "*31#0612" << true;
        QTest::newRow("two plus") << "++39" << false;
        QTest::newRow("plus inside") << "39+3" << false;
        QTest::newRow("space") << "061 2" << false;
        QTest::newRow("dash") << "06-12" << false;
        QTest::newRow("letter") << "06a" << false;
        QTest::newRow("bracket") << "(06)" << false;
        // Arabic-Indic digits are rejected, so a character that is a digit in Unicode but not an
        // ASCII digit does not pass.
        QTest::newRow("other digits") << QStringLiteral("٣٣") << false;
    }

    void validaNumero()
    {
        QFETCH(QString, numero);
        QFETCH(bool, valido);
        QCOMPARE(ValidaNumero(numero), valido);
    }

    // The red mark wherever a name is written: exactly one when the entry is red, none
    // otherwise; a name cut to a limit gives way before its mark, which it keeps. Cut by
    // characters, as the file's field is, and by GSM codes, as the phone's memory is.
    void nomeDaScrivere_data()
    {
        // A limit of 0 means no cut at all; every row with 0 returns the name at full length, with
        // only its mark adjusted.
        QTest::addColumn<QString>("nome");
        QTest::addColumn<bool>("rossa");
        QTest::addColumn<int>("limite");
        QTest::addColumn<QString>("perCaratteri");
        QTest::addColumn<QString>("perCodici");
        QTest::newRow("red gets one mark") << "Anna" << true << 0 << "Anna!"
                                           << "Anna!";
        QTest::newRow("mark already there") << "Anna!" << true << 0 << "Anna!"
                                            << "Anna!";
        QTest::newRow("unticked takes it off") << "Anna!" << false << 0 << "Anna"
                                               << "Anna";
        QTest::newRow("one mark of two is the name's") << "Bob!!" << true << 3 << "Bo!"
                                                       << "Bo!";
        QTest::newRow("red name that fits") << "abc!" << true << 4 << "abc!"
                                            << "abc!";
        // "abcdef!" at limit 4 keeps three characters of the name and spends the fourth on the
        // mark, giving "abc!".
        QTest::newRow("red name cut before its mark") << "abcdef!" << true << 4 << "abc!"
                                                      << "abc!";
        QTest::newRow("plain name cut") << "abcdef" << false << 4 << "abcd"
                                        << "abcd";
        // With a limit of 1 a red name keeps only its mark, so the mark is the last thing to be
        // dropped.
        QTest::newRow("room for the mark alone") << "abc!" << true << 1 << "!"
                                                 << "!";
        // "€" is one character but two GSM codes. Counted by characters, "ab€" fits in 3. Counted
        // by codes it needs 4, so the "€" is dropped whole rather than split.
        QTest::newRow("extension kept whole")
            << QStringLiteral("ab€") << false << 3 << QStringLiteral("ab€") << "ab";
        // Counted by codes, "ab" plus "!" uses 3 of the limit of 4, and the "€" would need 2 more,
        // so it goes and the mark stays: "ab!".
        QTest::newRow("red, extension kept whole")
            << QStringLiteral("ab€!") << true << 4 << QStringLiteral("ab€!") << "ab!";
        // At limit 2 a red name keeps one character and the mark. In GSM, the kept character is
        // one the set lacks and comes out as "?".
        QTest::newRow("characters GSM lacks")
            << QStringLiteral("日本!") << true << 2 << QStringLiteral("日!") << "?!";
    }

    void nomeDaScrivere()
    {
        QFETCH(QString, nome);
        QFETCH(bool, rossa);
        QFETCH(int, limite);
        QFETCH(QString, perCaratteri);
        QFETCH(QString, perCodici);
        // Cuts by QString::left, so it counts UTF-16 units, which is the character count for every
        // row here.
        const TaglioTesto caratteri
            = [](const QString& testo, int quanti) { return testo.left(quanti); };
        // The form with a limit and a cutter; the cutter decides what unit the limit counts in.
        QCOMPARE(NomeDaScrivere(nome, rossa, limite, caratteri), perCaratteri);
        // The form with no limit: whatever the name held, the result must carry the mark exactly
        // when the entry is red.
        QCOMPARE(NomeRosso(NomeDaScrivere(nome, rossa)), rossa);
        // The phone gets a name as it stands, red when it ends in the mark.
        if (NomeRosso(nome) == rossa)
            QCOMPARE(NomeAT(nome, SetCaratteri::GSM, limite),
                     CodificaStringaAT(CodificaTestoGSM(perCodici)));
    }

    // The name's length in the units of the phone's character set: GSM codes, an extension
    // character two of them; the characters of any other set.
    void controlliDelDialogo_data()
    {
        // The rows expect 0 where the name fits maxNome and 386 where it outgrows it. A red name
        // is measured with its mark included.
        QTest::addColumn<QString>("nome");
        QTest::addColumn<bool>("rossa");
        QTest::addColumn<int>("maxNome");
        QTest::addColumn<int>("set");
        QTest::addColumn<int>("errore");
        const int gsm = int(SetCaratteri::GSM);
        QTest::newRow("red fits") << "Anna" << true << 16 << gsm << 0;
        // "Quattordici ch" is 14 characters; red adds a "!" and reaches 15, past the limit of 14.
        QTest::newRow("mark counts") << "Quattordici ch" << true << 14 << gsm << 386;
        QTest::newRow("fits without mark") << "Quattordici ch" << false << 14 << gsm << 0;
        // Fifteen digits plus "€" need 17 GSM codes, past 16. With fourteen digits the count is
        // exactly 16, which fits.
        QTest::newRow("extension takes two")
            << QStringLiteral("123456789012345€") << false << 16 << gsm << 386;
        QTest::newRow("extension fits")
            << QStringLiteral("12345678901234€") << false << 16 << gsm << 0;
        // A maxNome of 0 means the limit is unknown, so even a 40-character name passes.
        QTest::newRow("no limit known") << QString(40, 'x') << false << 0 << gsm << 0;
        // Every character of this name is one unit under IRA, so 14 characters fit in 14, even
        // though several of them would need two GSM codes each.
        QTest::newRow("IRA counts characters")
            << "Jo@x_$[~]\\^|{}" << false << 14 << int(SetCaratteri::IRA) << 0;
    }

    void controlliDelDialogo()
    {
        QFETCH(QString, nome);
        QFETCH(bool, rossa);
        QFETCH(int, maxNome);
        QFETCH(int, set);
        QFETCH(int, errore);
        // The braces give the number limit first and the name limit second. The number limit is 0
        // here, so the fixed "0612" is never cut short by it.
        QCOMPARE(ErroreVoce(nome, "0612", rossa, {0, maxNome}, SetCaratteri(set)), errore);
    }

    // These checks expect 387 when a number is invalid or has more digits than its limit allows,
    // and 0 otherwise.
    void numeroNonValidoNelDialogo()
    {
        const SetCaratteri gsm = SetCaratteri::GSM;
        // A space makes the number invalid, and an empty number is invalid too, as ValidaNumero's
        // rows also show.
        QCOMPARE(ErroreVoce("Anna", "06 12", false, {20, 16}, gsm), 387);
        QCOMPARE(ErroreVoce("Anna", "", false, {20, 16}, gsm), 387);
        // The number's length counts its digits: a leading "+" is none.
        QCOMPARE(ErroreVoce("Anna", "+1234", false, {4, 16}, gsm), 0);
        QCOMPARE(ErroreVoce("Anna", "1234", false, {4, 16}, gsm), 0);
        // "+12345" has five digits, past the limit of 4. "+1234" above has four and passes,
        // because the "+" is not counted.
        QCOMPARE(ErroreVoce("Anna", "+12345", false, {4, 16}, gsm), 387);
        QCOMPARE(ErroreVoce("Anna", "12345", false, {4, 16}, gsm), 387);
        // A number limit of 0 is unknown, so five digits pass.
        QCOMPARE(ErroreVoce("Anna", "12345", false, {0, 16}, gsm), 0);
    }

    // Names as the phone takes them, in its character set: cut to the limit counted in GSM
    // codes, the user's own characters kept; the bytes go as the line's characters for them.
    // The letters the set cannot carry are told before.
    void stringheAT_data()
    {
        // mancanti lists each letter the set cannot carry, separated by a space. Each such letter
        // goes into the parameter as "?".
        QTest::addColumn<QString>("nome");
        QTest::addColumn<int>("set");
        QTest::addColumn<int>("limite");
        QTest::addColumn<QString>("parametro");
        QTest::addColumn<QString>("mancanti");
        const int gsm = int(SetCaratteri::GSM);
        const int ira = int(SetCaratteri::IRA);
        const int ucs2 = int(SetCaratteri::UCS2);
        const int latin1 = int(SetCaratteri::Latin1);
        const int utf8 = int(SetCaratteri::UTF8);
        QTest::newRow("empty") << "" << gsm << 0 << "\"\""
                               << "";
        QTest::newRow("plain") << "Anna Rossi" << gsm << 0 << "\"Anna Rossi\""
                               << "";
        // The quote and the backslash go as escapes rather than as themselves, so they cannot end
        // or break the quoted parameter.
        QTest::newRow("quote and backslash") << "a\"b\\c" << gsm << 0 << "\"a\\22b\\1B/c\""
                                             << "";
        QTest::newRow("GSM codes")
            << QStringLiteral("Nicolò a_b@c") << gsm << 0 << "\"Nicol\\08 a\\11b\\00c\""
            << "";
        QTest::newRow("dollar and e grave") << QStringLiteral("$è") << gsm << 0 << "\"\\02\\04\""
                                            << "";
        QTest::newRow("cut to the limit") << "abcdef" << gsm << 4 << "\"abcd\""
                                          << "";
        // At limit 3 the two-code "€" does not fit after "ab" and is dropped whole. At limit 4 it
        // fits and is written as its escape pair.
        QTest::newRow("extension kept whole") << QStringLiteral("ab€") << gsm << 3 << "\"ab\""
                                              << "";
        QTest::newRow("extension fits") << QStringLiteral("ab€") << gsm << 4 << "\"ab\\1Be\""
                                        << "";
        // Only À and È are reported as missing. The other four letters all have codes in the GSM
        // set, so only the two missing capitals become "?".
        QTest::newRow("capitals GSM lacks")
            << QStringLiteral("ÀàÈèÉé") << gsm << 0 << "\"?\\7F?\\04\\1F\\05\""
            << "À È";
        QTest::newRow("IRA") << "a\"b~@" << ira << 0 << "\"a\\22b~@\""
                             << "";
        QTest::newRow("IRA lacks accents")
            << QStringLiteral("Jo@x_è$") << ira << 0 << "\"Jo@x_?$\"" << QStringLiteral("è");
        QTest::newRow("8859-1") << QStringLiteral("Café") << latin1 << 0
                                << QStringLiteral("\"Café\"") << "";
        // The missing letters are reported in the order they appear, and each one becomes "?" in
        // the parameter.
        QTest::newRow("8859-1 lacks the euro")
            << QStringLiteral("5€ Œ") << latin1 << 0 << "\"5? ?\"" << QStringLiteral("€ Œ");
        // UCS2 writes each UTF-16 unit as four uppercase hex digits, with no escapes.
        QTest::newRow("UCS2") << "Jo" << ucs2 << 0 << "\"004A006F\""
                              << "";
        // The limit of 3 keeps three characters, "ÀÈa". À and È are kept as they are, even though
        // GSM lacks them.
        QTest::newRow("UCS2 cut, letters GSM lacks kept")
            << QStringLiteral("ÀÈabc") << ucs2 << 3 << "\"00C000C80061\""
            << "";
        // A character outside the 16-bit range is reported as missing and written as a single
        // "003F" unit, not as a surrogate pair.
        QTest::newRow("UCS2 lacks what is beyond U+FFFF")
            << QStringLiteral("a\U0001F600") << ucs2 << 0 << "\"0061003F\""
            << QStringLiteral("\U0001F600");
        // É is C3 89 in UTF-8: 89 is "‰" on the line, and goes as that byte.
        QTest::newRow("UTF-8 bytes 0x80 to 0x9F")
            << QStringLiteral("Éà") << utf8 << 0 << QStringLiteral("\"Ã‰Ã\u00A0\"") << "";
    }

    void stringheAT()
    {
        QFETCH(QString, nome);
        QFETCH(int, set);
        QFETCH(int, limite);
        QFETCH(QString, parametro);
        QFETCH(QString, mancanti);
        // Both results come from the same name and set. The parameter and the list of missing
        // letters must agree about which letters become "?".
        QCOMPARE(NomeAT(nome, SetCaratteri(set), limite), parametro);
        QCOMPARE(LettereNonScrivibili(nome, SetCaratteri(set)), mancanti);
    }

    // A number fits the digits its memory takes, a leading "+" no digit of them; it goes whole.
    void numeriAT_data()
    {
        // The limit counts digits only, and 0 means unknown. A leading "+" is never counted, as
        // the 20-digit international row shows.
        QTest::addColumn<QString>("numero");
        QTest::addColumn<int>("limite");
        QTest::addColumn<bool>("entro");
        QTest::newRow("no limit") << "+39333" << 0 << true;
        QTest::newRow("past the limit") << "0123456789" << 4 << false;
        QTest::newRow("international as long as the limit")
            << "+12345678901234567890" << 20 << true;
        QTest::newRow("international past the limit") << "+123456789012345678901" << 20 << false;
        QTest::newRow("national as long as the limit") << "12345678901234567890" << 20 << true;
        QTest::newRow("national past the limit") << "123456789012345678901" << 20 << false;
    }

    void numeriAT()
    {
        QFETCH(QString, numero);
        QFETCH(int, limite);
        QFETCH(bool, entro);
        QCOMPARE(NumeroEntro(numero, limite), entro);
        // Every row, including the ones past the limit, expects the number just wrapped in quotes:
        // NumeroAT neither cuts nor escapes it.
        QCOMPARE(NumeroAT(numero), '"' + numero + '"');
    }

    // An international number told by its type alone, as long as the memory takes, goes back
    // whole: the "+" it gets is no digit.
    void numeroInternazionaleLettoERiscritto()
    {
        // Value-initialised, so every position starts with empty fields before the single line is
        // decoded into slot 1.
        PosizioniMemoria memoria{};
        // Type 145 with no "+" in the stored digits: the decoded number gains the "+".
        DecodificaVoceRubrica("1,\"12345678901234567890\",145,\"Bob\"", memoria);
        // The phone reports a number limit of 20; the 20 digits must fit it despite the added "+".
        const Lunghezze limiti = LeggiLunghezze("+CPBR: (1-250),20,14");
        QCOMPARE(memoria[1].Numero, QStringLiteral("+12345678901234567890"));
        QVERIFY(NumeroEntro(memoria[1].Numero, limiti.numero));
        QCOMPARE(NumeroAT(memoria[1].Numero), QStringLiteral("\"+12345678901234567890\""));
        // The "+" that was added on reading makes the number's type 145 again, so the entry is
        // written back the way it was read.
        QCOMPARE(TipoNumero(memoria[1].Numero), QStringLiteral("145"));
    }

    void tipiECodificaAT()
    {
        // Only a leading "+" gives 145. Plain numbers, service codes such as "*31#" or "#21#", and
        // the empty number all give 129.
        QCOMPARE(TipoNumero("+39"), QStringLiteral("145"));
        for (const char* numero : {"0612", "*31#", "#21#", ""})
            QCOMPARE(TipoNumero(numero), QStringLiteral("129"));
        // Each control byte, CR, LF, 0x1A and 0x7F, becomes a backslash and two uppercase hex
        // digits inside the quotes, so none of them reaches the line raw.
        QCOMPARE(CodificaStringaAT(QByteArray("\r\n\x1A\x7F", 4)),
                 QStringLiteral("\"\\0D\\0A\\1A\\7F\""));
    }

    void risposteDelTelefono()
    {
        QCOMPARE(LeggiStatoMemoria("+CPBS: \"SM\",12,250").usate, 12);
        QCOMPARE(LeggiStatoMemoria("+CPBS: \"SM\",12,250").totale, 250);
        // An error reply leaves totaleLetto false, so callers can tell "no total" apart from a
        // real total of 0.
        QVERIFY(!LeggiStatoMemoria("ERRORE").totaleLetto);
        QCOMPARE(LeggiLunghezze("+CPBR: (1-250),40,16").numero, 40);
        QCOMPARE(LeggiLunghezze("+CPBR: (1-250),40,16").nome, 16);
        QCOMPARE(LeggiLunghezze("+CPBR: (1-500),120,100").nome, 100);
        // An error reply gives a name length of 0, the same value that stands for an unknown
        // length.
        QCOMPARE(LeggiLunghezze("ERRORE").nome, 0);
        QVERIFY(RispostaOk("\r\nOK\r\n"));
        QVERIFY(!RispostaOk("ERRORE"));
        // Empty input is not taken as success; only a reply holding OK counts.
        QVERIFY(!RispostaOk(""));
    }

    // The counts of "AT+CPBS?" by their fields, whatever the spacing. A total is a whole number
    // of digits: one larger than the table's 16-bit counts is held at their largest, anything
    // else is no total (-1 here). A used count out of range is unknown, 0.
    void statoMemoriaPerCampi_data()
    {
        // A totale of -1 in a row means the total was not read, which is checked through
        // totaleLetto.
        QTest::addColumn<QString>("corpo");
        QTest::addColumn<int>("usate");
        QTest::addColumn<int>("totale");
        QTest::newRow("no space after the colon") << "+CPBS:\"SM\",3,100" << 3 << 100;
        QTest::newRow("four digits") << "+CPBS: \"ME\",1234,2000" << 1234 << 2000;
        QTest::newRow("one digit") << "+CPBS: \"ON\",1,3" << 1 << 3;
        QTest::newRow("blanks around fields") << "+CPBS: \"SM\" , 3 , 100 " << 3 << 100;
        QTest::newRow("storage unquoted") << "+CPBS: SM,3,100" << 3 << 100;
        QTest::newRow("total 0") << "+CPBS: \"SM\",0,0" << 0 << 0;
        // With no counts after the storage name, nothing is read: both used and total stay at
        // their unknown values.
        QTest::newRow("storage only") << "+CPBS: \"SM\"" << 0 << -1;
        // The "+CPBS:" line is found after an unrelated line earlier in the same reply.
        QTest::newRow("after another line") << "RING\r\n+CPBS: \"SM\",2,10" << 2 << 10;
        // A used count above the total is dropped to 0, while the total of 5 is kept.
        QTest::newRow("more used than total") << "+CPBS: \"SM\",7,5" << 0 << 5;
        QTest::newRow("total beyond 16 bits") << "+CPBS: \"SM\",1,32768" << 1 << 32767;
        QTest::newRow("total 40000") << "+CPBS: \"SM\",3,40000" << 3 << 32767;
        QTest::newRow("total beyond int") << "+CPBS: \"SM\",3,99999999999999" << 3 << 32767;
        QTest::newRow("largest total") << "+CPBS: \"SM\",1,32767" << 1 << 32767;
        // A leading minus makes both fields invalid, so neither the used count nor the total is
        // kept.
        QTest::newRow("negative") << "+CPBS: \"SM\",-1,-5" << 0 << -1;
        // A field with letters after its digits is rejected whole, not read up to the letter.
        QTest::newRow("trailing garbage") << "+CPBS: \"SM\",3x,10y" << 0 << -1;
        QTest::newRow("empty total") << "+CPBS: \"SM\",3," << 0 << -1;
        QTest::newRow("no prefix") << "\"SM\",3,100" << 0 << -1;
        QTest::newRow("bare OK") << "\r\nOK\r\n" << 0 << -1;
        QTest::newRow("error") << "ERRORE" << 0 << -1;
    }

    // The same -1 convention drives two checks: a total read or not, and a total value that falls
    // to 0 when it is unread.
    void statoMemoriaPerCampi()
    {
        QFETCH(QString, corpo);
        QFETCH(int, usate);
        QFETCH(int, totale);
        const StatoMemoria stato = LeggiStatoMemoria(corpo);
        QCOMPARE(stato.usate, usate);
        QCOMPARE(stato.totaleLetto, totale >= 0);
        // For the unread rows the struct's total must still be 0, not some left-over value.
        QCOMPARE(stato.totale, std::max(totale, 0));
    }

    // The last position of "AT+CPBR=?", from its range of positions when that is one run from
    // 1; -1 here for none.
    void ultimaPosizione_data()
    {
        // Any reply that is not a single run starting at 1 yields no position.
        QTest::addColumn<QString>("corpo");
        QTest::addColumn<int>("ultima");
        QTest::newRow("plain") << "+CPBR: (1-250),20,14" << 250;
        QTest::newRow("no space, range alone") << "+CPBR:(1-10)" << 10;
        QTest::newRow("blanks inside") << "+CPBR: ( 1 - 30 ),20,14" << 30;
        QTest::newRow("one position") << "+CPBR: (1-1),20,14" << 1;
        // A last position of 40000 is capped at 32767, the same cap the memory totals get.
        QTest::newRow("beyond 16 bits") << "+CPBR: (1-40000),20,14" << 32767;
        QTest::newRow("two runs") << "+CPBR: (1-100,200-250),20,14" << -1;
        QTest::newRow("not from 1") << "+CPBR: (0-249),20,14" << -1;
        // "1-0" is an empty run, so it gives no position rather than 0.
        QTest::newRow("empty run") << "+CPBR: (1-0),20,14" << -1;
        QTest::newRow("negative") << "+CPBR: (1--3),20,14" << -1;
        QTest::newRow("garbled") << "+CPBR: (1-x),20,14" << -1;
        QTest::newRow("no parentheses") << "+CPBR: 1-250,20,14" << -1;
        QTest::newRow("error") << "ERRORE" << -1;
    }

    void ultimaPosizione()
    {
        QFETCH(QString, corpo);
        QFETCH(int, ultima);
        // UltimaPosizione returns an optional; value_or maps the empty result to the rows' -1.
        QCOMPARE(UltimaPosizione(corpo).value_or(-1), ultima);
    }

    // The lengths of "AT+CPBR=?" by their fields: the range may hold commas, more lengths may
    // follow; a length beyond a byte is unknown, 0.
    void lunghezzePerCampi_data()
    {
        // The two lengths are the first two fields after the closing parenthesis of the range.
        QTest::addColumn<QString>("corpo");
        QTest::addColumn<int>("numero");
        QTest::addColumn<int>("nome");
        QTest::newRow("no space after the colon") << "+CPBR:(1-250),40,16" << 40 << 16;
        QTest::newRow("one digit") << "+CPBR: (1-10),8,9" << 8 << 9;
        QTest::newRow("three digits") << "+CPBR: (1-500),120,100" << 120 << 100;
        QTest::newRow("optional lengths after") << "+CPBR: (1-250),20,14,10,5,30" << 20 << 14;
        // The comma inside the parentheses does not shift the fields: the lengths are still 20 and
        // 14.
        QTest::newRow("range with a comma") << "+CPBR: (1-100,200-250),20,14" << 20 << 14;
        // An empty number field reads as 0 while the name length after it is still read.
        QTest::newRow("number length left out") << "+CPBR: (1-250),,14" << 0 << 14;
        // 256 and 999 both exceed a byte and read as 0, the value for an unknown length.
        QTest::newRow("beyond a byte") << "+CPBR: (1-250),256,999" << 0 << 0;
        // Negative lengths are rejected the same way, and also read as 0.
        QTest::newRow("negative") << "+CPBR: (1-250),-1,-7" << 0 << 0;
    }

    void lunghezzePerCampi()
    {
        QFETCH(QString, corpo);
        QFETCH(int, numero);
        QFETCH(int, nome);
        const Lunghezze lunghezze = LeggiLunghezze(corpo);
        QCOMPARE(lunghezze.numero, numero);
        QCOMPARE(lunghezze.nome, nome);
    }

    // Entry lines by their fields: the position of any number of digits, the name to its own
    // closing quote (commas, quotes and escaped quotes inside it, optional fields after it), the
    // type telling an international number.
    void righeVocePerCampi_data()
    {
        // The name column holds a null QString when the decoded name must be unknown, and an empty
        // one when it is known to be empty.
        QTest::addColumn<QString>("corpo");
        QTest::addColumn<int>("posizione");
        QTest::addColumn<QString>("numero");
        QTest::addColumn<QString>("nome"); // none: unknown
        QTest::addColumn<int>("set");
        const int gsm = int(SetCaratteri::GSM);
        QTest::newRow("no space after the colon")
            << "+CPBR:12,\"0612\",129,\"Anna\"" << 12 << "0612"
            << "Anna" << gsm;
        QTest::newRow("three digits") << "+CPBR: 123,\"0612\",129,\"Tre\"" << 123 << "0612"
                                      << "Tre" << gsm;
        QTest::newRow("optional field after the name") << "+CPBR: 1,\"1\",129,\"Bob\",0" << 1 << "1"
                                                       << "Bob" << gsm;
        QTest::newRow("several optional fields")
            << "+CPBR: 2,\"2\",129,\"Bob!\",1,\"Amici\",\"\",,\"\",\"bob@x.it\"" << 2 << "2"
            << "Bob!" << gsm;
        QTest::newRow("comma in the name") << "+CPBR: 3,\"3\",129,\"Rossi, Anna\"" << 3 << "3"
                                           << "Rossi, Anna" << gsm;
        QTest::newRow("comma in the name, field after")
            << "+CPBR: 3,\"3\",129,\"Rossi, Anna\",0" << 3 << "3"
            << "Rossi, Anna" << gsm;
        // The quote inside is followed by a letter, so the name runs on to the quote that ends the
        // line and keeps the inner one.
        QTest::newRow("quote in the name as it is") << "+CPBR: 4,\"4\",129,\"a\"b\"" << 4 << "4"
                                                    << "a\"b" << gsm;
        // The "\22" escapes turn back into quotes, and the comma between them stays inside the
        // name.
        QTest::newRow("escaped quotes in the name")
            << "+CPBR: 5,\"5\",129,\"Dico \\22ciao\\22, poi\",0" << 5 << "5"
            << "Dico \"ciao\", poi" << gsm;
        // A backslash not followed by two hex digits is not an escape: it is read as a GSM code in
        // its own right.
        QTest::newRow("backslash that escapes nothing is the code of Ö")
            << "+CPBR: 5,\"5\",129,\"\\\"A\\\",0" << 5 << "5" << QStringLiteral("Ö\"AÖ") << gsm;
        QTest::newRow("blanks around fields") << "+CPBR: 6 , \"6\" , 129 , \"Spazi\" " << 6 << "6"
                                              << "Spazi" << gsm;
        QTest::newRow("international by its type")
            << "+CPBR: 7,\"390612\",145,\"Estero\"" << 7 << "+390612"
            << "Estero" << gsm;
        // A "+" the number already has is not doubled by type 145.
        QTest::newRow("international with its plus")
            << "+CPBR: 7,\"+390612\",145,\"Estero\"" << 7 << "+390612"
            << "Estero" << gsm;
        // A type outside the known range leaves the number untouched.
        QTest::newRow("type out of range") << "+CPBR: 8,\"0612\",999,\"Tipo\"" << 8 << "0612"
                                           << "Tipo" << gsm;
        // Type 161 adds no "+", so only 145 marks an international number here.
        QTest::newRow("national type") << "+CPBR: 9,\"390612\",161,\"Nazionale\"" << 9 << "390612"
                                       << "Nazionale" << gsm;
        // A name missing its closing quote is still read up to the end of the line.
        QTest::newRow("name without its closing quote")
            << "+CPBR: 10,\"0612\",129,\"Anna" << 10 << "0612"
            << "Anna" << gsm;
        const int ucs2 = int(SetCaratteri::UCS2);
        const int utf8 = int(SetCaratteri::UTF8);
        const int ira = int(SetCaratteri::IRA);
        QTest::newRow("UCS2") << "+CPBR: 1,\"0612\",129,\"0042006F00620021\"" << 1 << "0612"
                              << "Bob!" << ucs2;
        // Odd hex length, a non-hex digit or a lone high surrogate all make the whole name
        // unknown, never a partial name.
        QTest::newRow("UCS2 of odd length")
            << "+CPBR: 1,\"0612\",129,\"00410\"" << 1 << "0612" << QString() << ucs2;
        QTest::newRow("UCS2 not hex")
            << "+CPBR: 1,\"0612\",129,\"00G1\"" << 1 << "0612" << QString() << ucs2;
        QTest::newRow("UCS2 lone surrogate")
            << "+CPBR: 1,\"0612\",129,\"D83D0041\"" << 1 << "0612" << QString() << ucs2;
        // Under UCS2 the number field is hex too and is decoded back into digits; type 145 then
        // adds the "+" to the decoded "39".
        QTest::newRow("UCS2 number")
            << "+CPBR: 2,\"002B00330039003300330033\",145,\"\"" << 2 << "+39333"
            << "" << ucs2;
        QTest::newRow("UCS2 number of one digit") << "+CPBR: 2,\"0031\",129,\"\"" << 2 << "1"
                                                  << "" << ucs2;
        QTest::newRow("UCS2 number with its type") << "+CPBR: 2,\"00330039\",145,\"\"" << 2 << "+39"
                                                   << "" << ucs2;
        // The hex "1234" does not decode to a digit, so the field is kept as written rather than
        // decoded.
        QTest::newRow("UCS2, a number that is hex of no digit")
            << "+CPBR: 2,\"1234\",129,\"\"" << 2 << "1234"
            << "" << ucs2;
        // The line carries a byte as a character: 0x89 is "‰".
        QTest::newRow("UTF-8") << QStringLiteral("+CPBR: 3,\"06\",129,\"CafÃ©Ã‰\"") << 3 << "06"
                               << QStringLiteral("CaféÉ") << utf8;
        // Invalid or cut-short UTF-8 gives an unknown name rather than replacement characters.
        QTest::newRow("UTF-8 invalid")
            << QStringLiteral("+CPBR: 3,\"06\",129,\"CafÃ(\"") << 3 << "06" << QString() << utf8;
        QTest::newRow("UTF-8 cut short")
            << QStringLiteral("+CPBR: 3,\"06\",129,\"CafÃ\"") << 3 << "06" << QString() << utf8;
        QTest::newRow("IRA") << "+CPBR: 4,\"06\",129,\"Mail@Home_$1~\"" << 4 << "06"
                             << "Mail@Home_$1~" << ira;
        // IRA takes only 7-bit bytes, so the "é" makes the name unknown. The same line decoded as
        // 8859-1 reads fine.
        QTest::newRow("IRA high byte")
            << QStringLiteral("+CPBR: 4,\"06\",129,\"Café\"") << 4 << "06" << QString() << ira;
        QTest::newRow("8859-1") << QStringLiteral("+CPBR: 4,\"06\",129,\"Café\"") << 4 << "06"
                                << QStringLiteral("Café") << int(SetCaratteri::Latin1);
        // When the set is unknown, a non-empty name cannot be decoded and is left unknown. An
        // empty name is still known to be empty.
        QTest::newRow("unknown set") << "+CPBR: 5,\"06\",129,\"Anna\"" << 5 << "06" << QString()
                                     << int(SetCaratteri::Ignoto);
        QTest::newRow("unknown set, no name") << "+CPBR: 5,\"06\",129,\"\"" << 5 << "06"
                                              << "" << int(SetCaratteri::Ignoto);
        // GSM codes are 7-bit: bytes 0xE9, and 0xC3 0xA9, are no GSM text.
        QTest::newRow("GSM byte above 127")
            << QStringLiteral("+CPBR: 1,\"06\",129,\"José\"") << 1 << "06" << QString() << gsm;
        QTest::newRow("GSM, UTF-8 bytes")
            << QStringLiteral("+CPBR: 1,\"06\",129,\"JosÃ©\"") << 1 << "06" << QString() << gsm;
        // An escape code that is followed by a non-extension code, or by nothing at all, makes the
        // GSM name unknown.
        QTest::newRow("GSM escape before no extension code") << "+CPBR: 1,\"06\",129,\"A\x1B"
                                                                "B\""
                                                             << 1 << "06" << QString() << gsm;
        QTest::newRow("GSM escape at the end")
            << "+CPBR: 1,\"06\",129,\"A\x1B\"" << 1 << "06" << QString() << gsm;
        // A NUL in the decoded name, whether from UCS2 hex or from an 8859-1 escape, makes the
        // name unknown.
        QTest::newRow("UCS2 NUL") << "+CPBR: 1,\"06\",129,\"00410000\"" << 1 << "06" << QString()
                                  << ucs2;
        QTest::newRow("8859-1 NUL") << "+CPBR: 1,\"06\",129,\"A\\00B\"" << 1 << "06" << QString()
                                    << int(SetCaratteri::Latin1);
        // A phone in UCS2 may give the name's hex unquoted; in another set a bare field may be
        // cut at a comma of the name.
        QTest::newRow("UCS2 unquoted")
            << "+CPBR: 19,\"030450566735\",129,004D0061006D0061" << 19 << "030450566735"
            << "Mama" << ucs2;
        // The bare hex runs up to the comma, and the blank before it is trimmed, so "004D0061"
        // decodes to "Ma".
        QTest::newRow("UCS2 unquoted, field after")
            << "+CPBR: 2,\"06\",129,004D0061 ,0" << 2 << "06"
            << "Ma" << ucs2;
        QTest::newRow("UCS2 unquoted, not hex")
            << "+CPBR: 2,\"06\",129,Mama" << 2 << "06" << QString() << ucs2;
        // A bare field outside UCS2 may have been cut at a comma of the name, so it is left
        // unknown. An empty bare field is still read as empty.
        QTest::newRow("GSM unquoted")
            << "+CPBR: 2,\"06\",129,Rossi, Anna" << 2 << "06" << QString() << gsm;
        QTest::newRow("GSM unquoted, empty") << "+CPBR: 2,\"06\",129,,0" << 2 << "06"
                                             << "" << gsm;
        // An empty field between the position and the number is skipped; the number and type are
        // read from the fields after it.
        QTest::newRow("empty field before the number")
            << "+CPBR: 1,,\"+31234657899\",145,\"Mama GSM\"" << 1 << "+31234657899"
            << "Mama GSM" << gsm;
    }

    // The same line is decoded twice, into the phonebook positions and into the call list, and
    // both must yield the same number and name.
    void righeVocePerCampi()
    {
        QFETCH(QString, corpo);
        QFETCH(int, posizione);
        QFETCH(QString, numero);
        QFETCH(QString, nome);
        QFETCH(int, set);
        // The decoders read the global set, so each row sets it before decoding.
        SetTelefono = SetCaratteri(set);
        PosizioniMemoria memoria{};
        // RigheVoci splits the reply into its entry lines; every line of the body is decoded into
        // the same positions.
        for (const QString& riga : RigheVoci(corpo))
            DecodificaVoceRubrica(riga, memoria);
        // The entry is looked up by its position on the phone, which is the index into the array.
        const VoceRubrica& voce = memoria[static_cast<size_t>(posizione)];
        // The position is kept as decimal text, for example "123" for position 123.
        QCOMPARE(voce.Posizione, QString::number(posizione));
        QCOMPARE(voce.Numero, numero);
        QCOMPARE(voce.Nome, nome);
        // Unknown names are flagged separately, so an empty name and a name that could not be read
        // stay distinct.
        QCOMPARE(voce.NomeIgnoto, nome.isNull());
        // An entry counts as red exactly when its name ends in "!". A null name never ends in it,
        // so it is never red.
        QCOMPARE(voce.Rossa, nome.endsWith(QLatin1Char('!')));

        PosizioniLista lista{};
        for (const QString& riga : RigheVoci(corpo))
            DecodificaVoceChiamata(riga, lista);
        // The call list is compared only at positions up to MaxChiamate; rows with a higher
        // position check the phonebook alone.
        if (posizione <= MaxChiamate) {
            QCOMPARE(lista[static_cast<size_t>(posizione)].Numero, numero);
            QCOMPARE(lista[static_cast<size_t>(posizione)].Nome, nome);
            QCOMPARE(lista[static_cast<size_t>(posizione)].NomeIgnoto, nome.isNull());
        }
        // Restores the default set so that later rows and tests decode as GSM; init() resets the
        // table but not this global.
        SetTelefono = SetCaratteri::GSM;
    }

    void righeDiLettura()
    {
        // A bare OK reply holds no entry lines.
        QVERIFY(RigheVoci("\r\nOK\r\n").isEmpty());
        // Six lines: a valid entry, one past the positions held, a red entry, a name made of raw
        // GSM codes, a line cut after its position, and a line whose name has no closing quote.
        const QString corpo = "+CPBR: 1,\"+39333\",145,\"Anna\"\r\n"
                              "+CPBR: 251,\"1\",129,\"Oltre\"\r\n"
                              "+CPBR: 7,\"0612\",129,\"Bob!\"\r\n"
                              "+CPBR: 9,\"055\",129,\"\x04\x11\"\r\n"
                              "+CPBR: 3,guasta\r\n"
                              "+CPBR: 4,\"06\",129,\"";
        PosizioniMemoria memoria{};
        int nonLette = 0;
        for (const QString& riga : RigheVoci(corpo))
            nonLette += DecodificaVoceRubrica(riga, memoria) ? 0 : 1;
        // Only one of the six lines counts as unread, even though position 3's line carries no
        // number or name.
        QCOMPARE(nonLette, 1); // the position 251 is read, but not held
        QCOMPARE(memoria[1].Nome, QStringLiteral("Anna"));
        QCOMPARE(memoria[1].Numero, QStringLiteral("+39333"));
        QCOMPARE(memoria[1].Posizione, QStringLiteral("1"));
        QVERIFY(!memoria[1].Rossa);
        QVERIFY(memoria[7].Rossa);
        QCOMPARE(memoria[7].Nome, QStringLiteral("Bob!"));
        // The raw code bytes in the line decode to the name's letters, just as escaped ones do.
        QCOMPARE(memoria[9].Nome, QStringLiteral("è_"));
        // The broken line leaves position 3 without even its position text, so nothing from it is
        // stored.
        QVERIFY(memoria[3].Posizione.isEmpty());
        QCOMPARE(memoria[4].Numero, QStringLiteral("06"));
        // The unclosed quote still gives the number, and the name comes out empty.
        QVERIFY(memoria[4].Nome.isEmpty());
    }
};

// Generates main() with a QCoreApplication and no GUI, then runs every private slot of this class.
QTEST_GUILESS_MAIN(TstRubricaRicerche)
#include "tst_rubrica_ricerche.moc"
