#include "scambiorubrica.h"

#include "attesa.h"
#include "catalogo.h"
#include "codecs.h"
#include "filerubrica.h"
#include "globali.h"
#include "inputvoce.h"
#include "interazione.h"
#include "ricerche.h"
#include "rifiuti.h"
#include "righeat.h"
#include "scambio.h"
#include "setcaratteri.h"
#include "tabella.h"

#include <algorithm>
#include <utility>

namespace {

// One command through the exchange, remembering whether the link held.
class Dialogo {
public:
    QString Invia(const QString& comando)
    {
        EsitoAT esito = EsitoAT::Ok;
        const QString risposta = InviaComandoAT(comando, &esito);
        perso = perso || !RispostaDelTelefono(esito);
        rifiutato = esito == EsitoAT::Errore;
        return risposta;
    }
    // The phone refused the last command.
    bool Rifiutato() const { return rifiutato; }
    // The phone refused the last command, a read, as finding no entry there.
    bool NienteDaLeggere() const { return rifiutato && NonTrovato(UltimoRifiuto()); }
    // Selects a memory; false when the phone refused it or the link failed.
    bool Seleziona(const QString& codice)
    {
        return RispostaOk(Invia(QStringLiteral("AT+CPBS=") + codice)) && !perso;
    }
    bool Perso() const { return perso; }
    // The link was lost before: nothing more is to be sent.
    void Interrompi() { perso = true; }

private:
    bool perso = false;
    bool rifiutato = false;
};

// The number goes whole, as a number cut is another person's; the name cut to `limiteNome` units
// of the phone's set, when given.
QString ComandoScrittura(const QString& posizione, const QString& nome, const QString& numero,
                         int limiteNome = 0)
{
    return QStringLiteral("AT+CPBW=") + posizione + QLatin1Char(',') + NumeroAT(numero)
           + QLatin1Char(',') + TipoNumero(numero) + QLatin1Char(',')
           + NomeAT(nome, SetTelefono, limiteNome);
}

// The cache's single pair keeps the limits of the memory read last, for readers that name no
// memory.
void RicordaUltimiLimiti(const LimitiMemoria& limiti)
{
    Telefono.MaxNumero = static_cast<uint8_t>(std::clamp(limiti.numero, 0, 255));
    Telefono.MaxNome = static_cast<uint8_t>(std::clamp(limiti.nome, 0, 255));
}

// The memories the writing-back writes: the SIM's and the phone's.
constexpr std::array<int, 2> MemorieScritte{0, 2};

constexpr int VoceLettereNonMemorizzabili = 894;
constexpr int VoceNomeNonLetto = 895;
constexpr int VoceSostitutiDelTelefono = 944;
constexpr int VoceCollegamentoPerso = 946;
constexpr int VoceSostitutiDelFile = 950;
constexpr int VoceNomeTagliato = 830;
constexpr int VoceNumeroTagliato = 831;
constexpr int VoceCaratteriNonDiNumero = 827;
constexpr int VoceNumeroTroppoLungo = 832;
constexpr int VoceVoceCambiata = 835;
constexpr int VoceComunicazione = 364;
constexpr int VoceInvioRubrica = 365;

// The entry as the phone now holds it: the name cut to `limiteNome`, when given, as it reads back
// in the phone's set.
void ComeSulTelefono(VoceRubrica& voce, int limiteNome)
{
    voce.Nome = NomeSulTelefono(voce.Nome, SetTelefono, limiteNome);
    voce.Rossa = NomeRosso(voce.Nome);
}

// An entry line's entry as the table holds it; a name not well formed in the phone's set is
// unknown.
VoceRubrica VoceLetta(const RigaVoce& letta)
{
    VoceRubrica voce;
    const std::optional<QString> nome = NomeDellaRiga(letta, SetTelefono);
    voce.Nome = nome.value_or(QString());
    voce.NomeIgnoto = !nome;
    voce.Numero = letta.numero;
    voce.Posizione = QString::number(letta.posizione);
    voce.Rossa = NomeRosso(voce.Nome);
    return voce;
}

// Whether the phone holds at a position what the table holds there: both free, or the same name
// and number as the phone gives them.
bool StessaVoce(const VoceRubrica& sulTelefono, const VoceRubrica& nellaTabella)
{
    if (sulTelefono.Posizione.isEmpty() || nellaTabella.Posizione.isEmpty())
        return sulTelefono.Posizione.isEmpty() == nellaTabella.Posizione.isEmpty();
    return sulTelefono.Nome == nellaTabella.Nome && sulTelefono.Numero == nellaTabella.Numero
           && sulTelefono.NomeIgnoto == nellaTabella.NomeIgnoto;
}

// Why a number is not to go to a memory that takes `limite` digits: a number cut to fit would be
// another person's. Empty when it fits.
QString NumeroOltreIlLimite(const QString& numero, int limite)
{
    return NumeroEntro(numero, limite) ? QString()
                                       : Msg(VoceNumeroTroppoLungo) + QString::number(limite);
}

// A phone speaking one of these sets gives "?" for each letter of its own the set lacks.
bool SetConSostituti()
{
    return SetTelefono == SetCaratteri::IRA || SetTelefono == SetCaratteri::Latin1;
}

// A "?" in the name may stand for such a letter, which the name written back would lose on the
// phone.
bool SostitutiDelTelefono(const QString& nome)
{
    return SetConSostituti() && nome.contains(u'?');
}

// In another set a "?" may stand for a letter the phonebook file, which lacks it, kept so.
bool SostitutiDelFile(const QString& nome)
{
    return !SetConSostituti() && nome.contains(u'?');
}

// Why an entry is not to be written back, in the user's words; empty when it can.
QString MotivoNonScrivibile(const VoceRubrica& voce)
{
    if (voce.NomeIgnoto)
        return Msg(VoceNomeNonLetto);
    const QString nome = NomeScritto(voce.Nome, SetTelefono);
    if (const QString mancanti = LettereNonScrivibili(nome, SetTelefono); !mancanti.isEmpty())
        return Msg(VoceLettereNonMemorizzabili) + mancanti;
    if (SostitutiDelTelefono(nome))
        return Msg(VoceSostitutiDelTelefono);
    return NumeroNonScrivibile(voce.Numero);
}

// How the phonebook file may have changed what the phone held: "?" for letters of the name its
// code page lacks, the name or the number cut to its field.
struct CambiDelFile {
    explicit CambiDelFile(const VoceRubrica& voce)
        : sostituti(SostitutiDelFile(NomeScritto(voce.Nome, SetTelefono))),
          nomeTagliato(NomeForseTagliato(voce.Nome)),
          numeroTagliato(NumeroForseTagliato(voce.Numero))
    {}
    bool Alcuno() const { return sostituti || nomeTagliato || numeroTagliato; }

    bool sostituti;
    bool nomeTagliato;
    bool numeroTagliato;
};

using TestoTenuto = bool (*)(const QString& dalFile, const QString& sulTelefono);

// What to write, name or number (`campo`), for one the phonebook file may have changed
// (`dalFile`, to be written as `testo`): the phone's own where the file keeps that as this
// (`tenuto`), `testo` where the phone holds none; none where the phone holds another, which it
// would replace, or what it holds could not be read.
std::optional<QString> TestoDaScrivere(const QString& testo, const QString& dalFile,
                                       const std::optional<TestiVoce>& sulTelefono,
                                       QString TestiVoce::*campo, TestoTenuto tenuto)
{
    if (!sulTelefono)
        return std::nullopt;
    const QString& delTelefono = (*sulTelefono).*campo;
    if (delTelefono.isEmpty())
        return testo;
    return tenuto(dalFile, delTelefono) ? std::optional<QString>(delTelefono) : std::nullopt;
}

// What to write for an entry the phonebook file may have changed, into `testi` (the table's to
// start with), against what the phone holds at its position (none when that could not be read):
// why it is not to be written, each change the phone's own does not explain; none when it can.
QStringList ConfrontaColTelefono(const VoceRubrica& voce, const CambiDelFile& cambi,
                                 const std::optional<TestiVoce>& sulTelefono, TestiVoce& testi)
{
    QStringList motivi;
    if (cambi.sostituti || cambi.nomeTagliato) {
        // A red name cut plain, as another program may cut it, lost its mark: red all the same.
        const QString nome = voce.Rossa ? NomeDaScrivere(voce.Nome, true) : voce.Nome;
        const std::optional<QString> daScrivere
            = TestoDaScrivere(nome, voce.Nome, sulTelefono, &TestiVoce::nome, NomeTenutoDalFile);
        testi.nome = daScrivere.value_or(testi.nome);
        if (!daScrivere && cambi.sostituti)
            motivi << Msg(VoceSostitutiDelFile);
        if (!daScrivere && cambi.nomeTagliato)
            motivi << Msg(VoceNomeTagliato);
    }
    if (cambi.numeroTagliato) {
        const std::optional<QString> daScrivere = TestoDaScrivere(
            voce.Numero, voce.Numero, sulTelefono, &TestiVoce::numero, NumeroTenutoDalFile);
        testi.numero = daScrivere.value_or(testi.numero);
        if (!daScrivere)
            motivi << Msg(VoceNumeroTagliato);
    }
    return motivi;
}

bool Saltata(const std::vector<VoceSegnalata>& saltate, int memoria, int posizione)
{
    return std::any_of(saltate.begin(), saltate.end(), [=](const VoceSegnalata& voce) {
        return voce.memoria == memoria && voce.posizione == posizione;
    });
}

// The entry a reply to "AT+CPBR=<posizione>" gives, as the table holds it: free for a bare OK;
// none when the reply has no line of that position.
std::optional<VoceRubrica> VoceDellaPosizione(const QString& corpo, int posizione)
{
    const QStringList righe = RigheVoci(corpo);
    if (righe.isEmpty())
        return RispostaOk(corpo) ? std::optional<VoceRubrica>(VoceRubrica{}) : std::nullopt;
    for (const QString& riga : righe)
        if (const std::optional<RigaVoce> letta = DecodificaRigaVoce(riga);
            letta && letta->posizione == posizione)
            return VoceLetta(*letta);
    return std::nullopt;
}

// An entry's name and number; none when there is no entry or its name could not be read.
std::optional<TestiVoce> TestiLeggibili(const std::optional<VoceRubrica>& voce)
{
    if (!voce || voce->NomeIgnoto)
        return std::nullopt;
    return TestiVoce{voce->Nome, voce->Numero};
}

// What the phone holds, read one memory's limits or one position at a time over one dialogue.
class VociSulTelefono {
public:
    explicit VociSulTelefono(Dialogo& dialogo) : dialogo(dialogo) {}

    // The longest number and name the memory takes, as "AT+CPBR=?" gives them (0 for what it
    // does not tell); none when the phone refused the memory or the link was lost.
    std::optional<LimitiMemoria> Limiti(int memoria)
    {
        if (!seleziona(memoria))
            return std::nullopt;
        const QString corpo = dialogo.Invia(QStringLiteral("AT+CPBR=?"));
        return dialogo.Perso() ? std::nullopt : std::optional(LeggiLunghezze(corpo));
    }
    // The entry at a position of the memory, as VoceDellaPosizione; none when the phone refused
    // the memory or the position, or the link was lost.
    std::optional<VoceRubrica> Voce(int memoria, int posizione)
    {
        if (!seleziona(memoria))
            return std::nullopt;
        const QString corpo
            = dialogo.Invia(QStringLiteral("AT+CPBR=") + QString::number(posizione));
        if (dialogo.NienteDaLeggere())
            return VoceRubrica{};
        if (dialogo.Perso() || dialogo.Rifiutato())
            return std::nullopt;
        return VoceDellaPosizione(corpo, posizione);
    }
    bool Perso() const { return dialogo.Perso(); }

private:
    bool seleziona(int memoria)
    {
        if (memoria != selezionata) {
            selezionata = memoria;
            selezionabile = dialogo.Seleziona(CodiceMemoria(memoria));
        }
        return selezionabile;
    }

    Dialogo& dialogo;
    int selezionata = -1;
    bool selezionabile = false;
};

// How the write of one entry ended.
enum class EsitoVoce { Scritta, NonScritta, Cambiata };

// Sends `comando`, a write or an erase of position p of the memory, where the phone still holds
// there what the table holds: the table is what was read some time ago, and the phone's keypad,
// or another program, may have changed the position since. Not written when the phone refused
// the read or the write (its line then goes to `rifiuto`, when given) or the link was lost.
EsitoVoce ScriviDoveInvariata(uint8_t memoria, int p, const QString& comando, QString* rifiuto)
{
    const AttesaInCorso attesa(Msg(VoceComunicazione));
    Dialogo dialogo;
    const std::optional<VoceRubrica> sulTelefono = VociSulTelefono(dialogo).Voce(memoria, p);
    if (sulTelefono && !StessaVoce(*sulTelefono, Telefono.Rubrica[memoria][static_cast<size_t>(p)]))
        return EsitoVoce::Cambiata;
    if (sulTelefono && RispostaOk(dialogo.Invia(comando)) && !dialogo.Perso())
        return EsitoVoce::Scritta;
    if (rifiuto && !dialogo.Perso())
        *rifiuto = UltimaRigaRifiuto();
    return EsitoVoce::NonScritta;
}

// Writes the used entries of one memory but those the plan skips, with the phone's own names and
// numbers it keeps: those the phone took go to `esito.scritte`, those it refused to
// `esito.nonScritte` with its reason, the whole memory (position 0) when it refused to select it.
// Once the link is lost nothing more is sent, and the entries left are not written.
void ScriviMemoria(Dialogo& dialogo, int memoria, const PianoScrittura& piano,
                   EsitoScritturaRubrica& esito)
{
    const bool selezionata = !dialogo.Perso() && dialogo.Seleziona(CodiceMemoria(memoria));
    if (!selezionata && !dialogo.Perso()) {
        esito.nonScritte.push_back({memoria, 0, MotivoRifiuto(UltimaRigaRifiuto())});
        return;
    }
    const int limiteNome = piano.limiti[static_cast<size_t>(memoria)].nome;
    const int tenute = PosizioniTenute(memoria);
    for (int p = 1; p <= tenute; ++p) {
        VoceRubrica& voce = Telefono.Rubrica[static_cast<size_t>(memoria)][static_cast<size_t>(p)];
        if (voce.Posizione.isEmpty() || Saltata(piano.saltate, memoria, p))
            continue;
        if (dialogo.Perso()) {
            esito.nonScritte.push_back({memoria, p, Msg(VoceCollegamentoPerso)});
            continue;
        }
        const auto delTelefono = piano.testiDelTelefono.find({memoria, p});
        const TestiVoce testi = delTelefono == piano.testiDelTelefono.end()
                                    ? TestiVoce{voce.Nome, voce.Numero}
                                    : delTelefono->second;
        const bool presa = RispostaOk(dialogo.Invia(
            ComandoScrittura(voce.Posizione.trimmed(), testi.nome, testi.numero, limiteNome)));
        if (presa) {
            voce.Nome = testi.nome;
            voce.Numero = testi.numero;
            ComeSulTelefono(voce, limiteNome);
            esito.scritte.push_back({memoria, p, QString()});
        } else if (dialogo.Perso()) {
            esito.senzaRisposta.push_back({memoria, p, QString()});
        } else {
            esito.nonScritte.push_back({memoria, p, MotivoRifiuto(UltimaRigaRifiuto())});
        }
    }
}

// Settles what Put does with the used entry at position p of the memory, against the limits the
// plan holds for it: skips it, with why, writes the phone's own name and number in place of the
// table's, or writes its name cut as the phone takes it, which the user is told of first. The
// link may be lost reading the phone's entry: the plan is then of no use.
void PianificaVoce(PianoScrittura& piano, VociSulTelefono& sulTelefono, int memoria, int p)
{
    const auto m = static_cast<size_t>(memoria);
    const VoceRubrica& voce = Telefono.Rubrica[m][static_cast<size_t>(p)];
    TestiVoce testi{voce.Nome, voce.Numero};
    QString motivo = MotivoNonScrivibile(voce);
    if (const CambiDelFile cambi(voce); motivo.isEmpty() && cambi.Alcuno()) {
        const std::optional<TestiVoce> letta = TestiLeggibili(sulTelefono.Voce(memoria, p));
        if (sulTelefono.Perso())
            return;
        motivo = ConfrontaColTelefono(voce, cambi, letta, testi).join(QStringLiteral("; "));
        if (motivo.isEmpty())
            piano.testiDelTelefono[{memoria, p}] = testi;
    }
    if (motivo.isEmpty())
        motivo = NumeroOltreIlLimite(testi.numero, piano.limiti[m].numero);
    if (!motivo.isEmpty()) {
        piano.saltate.push_back({memoria, p, motivo});
        return;
    }
    if (const QString scritto = NomeScritto(testi.nome, SetTelefono, piano.limiti[m].nome);
        scritto != testi.nome)
        piano.tagliate.push_back({memoria, p, scritto});
}

constexpr int VoceRigheNonLette = 930;

// The lines of a reading that could not be read, for each memory or list that gave some: told
// once, with how many, since what they hold is not shown.
class RigheIlleggibili {
public:
    void Annota(const QString& cosa, size_t quante)
    {
        if (quante > 0)
            righe.Aggiungi(cosa, QString::number(quante));
    }
    void Avvisa() const
    {
        if (!righe.Vuoto())
            MsgBox(righe, QMessageBox::Warning);
    }

private:
    ElencoVoci righe{Msg(VoceRigheNonLette)};
};

constexpr int VoceMemorieRifiutateColFile = 840;
constexpr int VoceSetIgnoto = 884;
constexpr int VoceLettereMancanti = 889;
constexpr int VoceMemorieRifiutate = 897;
constexpr int PrimaVoceLista = 49;

// Whatever the phone has selected now may be another memory, or it would not list this one: none
// of it is read as this one, and the phone's refusal is kept for the user and the file.
EsitoLettura MemoriaRifiutata(uint8_t memoria)
{
    SvuotaRubrica(memoria);
    LimitiRubrica[memoria] = {};
    Telefono.RubLetta[memoria] = true;
    // A selection answered with something other than a result is no less a refusal.
    RifiutiRubrica[memoria] = UltimaRigaRifiuto();
    return EsitoLettura::Rifiutata;
}

} // namespace

QString CodiceLista(int lista)
{
    static const std::array<const char*, NumListeChiamate> codici{"RC", "MC", "LD"};
    if (lista < 0 || lista >= NumListeChiamate)
        return {};
    return QString::fromLatin1(codici[static_cast<size_t>(lista)]);
}

bool DecodificaVoceRubrica(const QString& riga, PosizioniMemoria& memoria)
{
    const std::optional<RigaVoce> letta = DecodificaRigaVoce(riga);
    if (!letta || letta->posizione == 0)
        return false;
    if (!PosizioneValida(letta->posizione))
        return true;
    memoria[static_cast<size_t>(letta->posizione)] = VoceLetta(*letta);
    return true;
}

EsitoLettura LeggiRubrica(uint8_t memoria)
{
    if (memoria >= NumMemorie)
        return EsitoLettura::Rifiutata;
    const AttesaInCorso attesa(Msg(362) + NomiMemoria[memoria]);
    Dialogo dialogo;
    if (!dialogo.Seleziona(CodiceMemoria(memoria)))
        return dialogo.Perso() ? EsitoLettura::CollegamentoPerso : MemoriaRifiutata(memoria);
    const StatoMemoria stato = LeggiStatoMemoria(dialogo.Invia(QStringLiteral("AT+CPBS?")));
    const QString formato = dialogo.Invia(QStringLiteral("AT+CPBR=?"));
    const LimitiMemoria limiti = LeggiLunghezze(formato);
    // Asking for no positions would read the memory as empty, and an empty memory would replace
    // what the table and the phonebook file hold.
    const std::optional<int> totale = stato.totaleLetto ? stato.totale : UltimaPosizione(formato);
    if (dialogo.Perso())
        return EsitoLettura::CollegamentoPerso;
    if (!totale)
        return EsitoLettura::Illeggibile;
    const int daLeggere = std::min(*totale, MaxPosizioniRubrica);
    const QString elenco = dialogo.Invia(QStringLiteral("AT+CPBR=1,") + QString::number(daLeggere));
    if (dialogo.Perso())
        return EsitoLettura::CollegamentoPerso;
    if (dialogo.Rifiutato() && !dialogo.NienteDaLeggere())
        return MemoriaRifiutata(memoria);

    PosizioniMemoria letta{};
    std::vector<int> nonLette;
    for (const QString& riga : RigheVoci(elenco))
        if (!DecodificaVoceRubrica(riga, letta))
            nonLette.push_back(PosizioneRiga(riga));
    Telefono.Rubrica[memoria] = std::move(letta);
    RigheNonLette[memoria] = std::move(nonLette);
    Telefono.RubUsate[memoria] = static_cast<int16_t>(std::clamp(stato.usate, 0, INT16_MAX));
    Telefono.RubTotale[memoria] = static_cast<int16_t>(std::clamp(*totale, 0, INT16_MAX));
    LimitiRubrica[memoria] = limiti;
    RicordaUltimiLimiti(limiti);
    Telefono.RubLetta[memoria] = true;
    RifiutiRubrica[memoria].clear();
    return EsitoLettura::Letta;
}

QString NumeroNonScrivibile(const QString& numero)
{
    static const QString Segni = QStringLiteral("*#+ABCDabcd,TtPp!Ww@");
    QString estranei;
    for (const char32_t carattere : numero.toUcs4())
        if ((carattere < U'0' || carattere > U'9')
            && (carattere > 0xFFFF || !Segni.contains(QChar(static_cast<char16_t>(carattere)))))
            estranei += QString::fromUcs4(&carattere, 1);
    return estranei.isEmpty() ? QString()
                              : Msg(VoceCaratteriNonDiNumero) + LettereNominate(estranei);
}

QString NomeNonScrivibile(const QString& nome)
{
    if (nome.isEmpty())
        return {};
    if (SetTelefono == SetCaratteri::Ignoto)
        return Msg(VoceSetIgnoto);
    const QString mancanti = LettereNonScrivibili(nome, SetTelefono);
    return mancanti.isEmpty() ? QString() : Msg(VoceLettereMancanti) + mancanti;
}

bool ScriviVoceRubrica(uint8_t memoria, const QString& posizione, const QString& nome,
                       const QString& numero, QString* rifiuto)
{
    bool numerica = false;
    const int p = posizione.trimmed().toInt(&numerica);
    if (memoria >= NumMemorie || !numerica || !PosizioneValida(p)
        || !NomeNonScrivibile(nome).isEmpty() || !NumeroNonScrivibile(numero).isEmpty())
        return false;
    const bool cancella = nome.isEmpty() && numero.isEmpty();
    const QString comando = cancella ? QStringLiteral("AT+CPBW=") + QString::number(p)
                                     : ComandoScrittura(QString::number(p), nome, numero);
    const EsitoVoce esito = ScriviDoveInvariata(memoria, p, comando, rifiuto);
    if (esito == EsitoVoce::Cambiata) {
        // The user acted on an entry the phone no longer holds: its view reads the memory again.
        Telefono.RubLetta[memoria] = false;
        MsgBox(Msg(VoceVoceCambiata), QMessageBox::Warning);
    }
    if (esito != EsitoVoce::Scritta)
        return false;
    VoceRubrica& voce = Telefono.Rubrica[memoria][static_cast<size_t>(p)];
    voce = cancella ? VoceRubrica{} : VoceRubrica{QString::number(p), nome, numero};
    if (!cancella)
        ComeSulTelefono(voce, 0);
    return true;
}

PianoScrittura PreparaScrittura()
{
    PianoScrittura piano;
    const AttesaInCorso attesa(Msg(VoceInvioRubrica));
    Dialogo dialogo;
    VociSulTelefono sulTelefono(dialogo);
    for (const int memoria : MemorieScritte) {
        const auto m = static_cast<size_t>(memoria);
        if (const std::optional<LimitiMemoria> limiti = sulTelefono.Limiti(memoria))
            LimitiRubrica[m] = piano.limiti[m] = *limiti;
        for (int p = 1; p <= PosizioniTenute(memoria) && !sulTelefono.Perso(); ++p)
            if (!Telefono.Rubrica[m][static_cast<size_t>(p)].Posizione.isEmpty())
                PianificaVoce(piano, sulTelefono, memoria, p);
        if (sulTelefono.Perso()) {
            piano.collegamentoPerso = true;
            return piano;
        }
    }
    return piano;
}

EsitoScritturaRubrica ScriviRubrica(const PianoScrittura& piano)
{
    const AttesaInCorso attesa(Msg(365));
    Dialogo dialogo;
    if (piano.collegamentoPerso)
        dialogo.Interrompi();
    EsitoScritturaRubrica esito;
    for (const int memoria : MemorieScritte)
        ScriviMemoria(dialogo, memoria, piano, esito);
    esito.collegamentoPerso = dialogo.Perso();
    esito.nonScritte.insert(esito.nonScritte.end(), piano.saltate.begin(), piano.saltate.end());
    std::sort(esito.nonScritte.begin(), esito.nonScritte.end(),
              [](const VoceSegnalata& a, const VoceSegnalata& b) {
                  return std::pair(a.memoria, a.posizione) < std::pair(b.memoria, b.posizione);
              });
    // The table must hold what the phone holds: the next view reads such a memory again.
    for (const auto* voci : {&esito.nonScritte, &esito.senzaRisposta})
        for (const VoceSegnalata& voce : *voci)
            Telefono.RubLetta[static_cast<size_t>(voce.memoria)] = false;
    return esito;
}

bool DecodificaVoceChiamata(const QString& riga, PosizioniLista& lista)
{
    const std::optional<RigaVoce> letta = DecodificaRigaVoce(riga);
    if (!letta || letta->posizione == 0)
        return false;
    if (letta->posizione > MaxChiamate)
        return true;
    VoceChiamata& voce = lista[static_cast<size_t>(letta->posizione)];
    // The phonebook's name for the number, else the one the phone gave with the call; a name
    // either could not read is unknown, not "not in phonebook".
    const VoceRubrica* inRubrica = VoceDelNumero(letta->numero);
    const std::optional<QString> dalTelefono = NomeDellaRiga(*letta, SetTelefono);
    if (inRubrica && !inRubrica->Nome.isEmpty())
        voce.Nome = inRubrica->Nome;
    else
        voce.Nome = dalTelefono.value_or(QString());
    voce.NomeIgnoto = voce.Nome.isEmpty() && (!dalTelefono || (inRubrica && inRubrica->NomeIgnoto));
    voce.Numero = letta->numero;
    return true;
}

EsitoLettura LeggiListaChiamate(uint8_t lista, size_t* nonLette)
{
    if (lista >= NumListeChiamate)
        return EsitoLettura::Rifiutata;
    const AttesaInCorso attesa(Msg(363) + QString::number(lista));
    Dialogo dialogo;
    PosizioniLista letta{};
    bool rifiutata = !dialogo.Seleziona(CodiceLista(lista));
    if (!rifiutata) {
        const QString elenco
            = dialogo.Invia(QStringLiteral("AT+CPBR=1,") + QString::number(MaxChiamate));
        rifiutata = dialogo.Rifiutato();
        for (const QString& riga : RigheVoci(elenco))
            if (!DecodificaVoceChiamata(riga, letta) && nonLette)
                ++*nonLette;
    }
    if (dialogo.Perso())
        return EsitoLettura::CollegamentoPerso;
    // A list the phone would not give has no calls to show, and no count either.
    RifiutiListe[lista] = rifiutata ? UltimaRigaRifiuto() : QString();
    Telefono.Chiamate[lista] = std::move(letta);
    Telefono.ListeLette[lista] = true;
    return rifiutata ? EsitoLettura::Rifiutata : EsitoLettura::Letta;
}

bool LeggiMemorie(bool soloNonLette, bool fileDaSalvare)
{
    LettureRifiutate rifiutate;
    RigheIlleggibili illeggibili;
    for (uint8_t m = 0; m < NumMemorie; ++m) {
        if (soloNonLette && (Telefono.RubLetta[m] || !LineaLibera))
            continue;
        const EsitoLettura esito = LeggiRubrica(m);
        if (esito == EsitoLettura::CollegamentoPerso)
            return false;
        if (esito == EsitoLettura::Rifiutata)
            rifiutate.Annota(NomiMemoria[m], RifiutiRubrica[m]);
        if (esito == EsitoLettura::Letta)
            illeggibili.Annota(NomiMemoria[m], RigheNonLette[m].size());
    }
    rifiutate.Avvisa(fileDaSalvare ? VoceMemorieRifiutateColFile : VoceMemorieRifiutate);
    illeggibili.Avvisa();
    return true;
}

void LeggiListeChiamate()
{
    LettureRifiutate rifiutate;
    RigheIlleggibili illeggibili;
    for (uint8_t l = 0; l < NumListeChiamate; ++l) {
        size_t nonLette = 0;
        const EsitoLettura esito = LeggiListaChiamate(l, &nonLette);
        if (esito == EsitoLettura::CollegamentoPerso)
            return;
        if (esito == EsitoLettura::Rifiutata)
            rifiutate.Annota(Msg(PrimaVoceLista + l), RifiutiListe[l]);
        illeggibili.Annota(Msg(PrimaVoceLista + l), nonLette);
    }
    rifiutate.Avvisa();
    illeggibili.Avvisa();
}
