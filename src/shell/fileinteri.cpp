/*
 * Reads, writes and removes whole files through POSIX calls wrapped in Qt, and turns each refusal
 * into a FileRifiutato that carries a reason and the catalogue text explaining it. A file-local
 * table, rifiutati, keyed by absolute path, remembers each file a read refused. Rifiuta fills that
 * table and LeggiFileIntero clears the entry on a successful read, while ScriviFileIntero consults
 * it and will not write over a file still listed. The giaRifiutato flag lets SegnalaFileRifiutato
 * warn only at a file's first refusal of a given kind, and the ConSpiegazione, ConFileNonScritto
 * and SulFile helpers append the explanation to a caller's text.
 */
#include "fileinteri.h"

#include "catalogo.h"
#include "interazione.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSaveFile>

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Catalogue entries passed to Msg as the opening line of an explanation.
constexpr int VoceFileNonLetto = 822;
constexpr int VoceNonSovrascritto = 826;
constexpr int VoceFileNonScritto = 900;

// A small file costs no buffer of its kind's largest size.
constexpr qint64 Pezzo = 64 * 1024;

// The files refused and not read since, by absolute path, with why.
QHash<QString, MotivoFileRifiutato> rifiutati;

// A relative and an absolute name for the same file share one entry, but absoluteFilePath resolves
// no links, so two names reached through a link stay two entries.
QString Chiave(const QString& percorso)
{
    return QFileInfo(percorso).absoluteFilePath();
}

// Assente and Illeggibile share the fallback after the switch, which also covers any value outside
// the enumerators.
int VoceMotivo(MotivoFileRifiutato motivo)
{
    switch (motivo) {
    case MotivoFileRifiutato::NonRegolare:
        return 823;
    case MotivoFileRifiutato::TroppoLungo:
        return 824;
    case MotivoFileRifiutato::NonIntero:
        return 807;
    case MotivoFileRifiutato::Scrittura:
        return 901;
    case MotivoFileRifiutato::Rimozione:
        return 951;
    case MotivoFileRifiutato::Assente:
    case MotivoFileRifiutato::Illeggibile:
        break;
    }
    return 825;
}

// Both errors mean nothing stands at that name (the file, or a folder on its path, is missing), so
// the file is Assente and the user hears nothing; any other errno, such as EACCES, makes it
// Illeggibile.
MotivoFileRifiutato MotivoErrore(int errore)
{
    return errore == ENOENT || errore == ENOTDIR ? MotivoFileRifiutato::Assente
                                                 : MotivoFileRifiutato::Illeggibile;
}

// Assente is never stored; it removes the entry, so a file that has vanished no longer blocks a
// write. That is also why Assente works as the lookup default. gia is true only for a repeat of
// the same reason: TroppoLungo stored, then TroppoLungo again, gives true; NonRegolare stored,
// then TroppoLungo, gives false and replaces it. The function always returns nullopt, so callers
// return its result directly.
std::optional<QByteArray> Rifiuta(const QString& percorso, MotivoFileRifiutato motivo,
                                  FileRifiutato* rifiuto)
{
    const QString chiave = Chiave(percorso);
    bool gia = false;
    if (motivo == MotivoFileRifiutato::Assente) {
        rifiutati.remove(chiave);
    } else {
        gia = rifiutati.value(chiave, MotivoFileRifiutato::Assente) == motivo;
        rifiutati.insert(chiave, motivo);
    }
    if (rifiuto)
        *rifiuto = {percorso, motivo, gia};
    return std::nullopt;
}

} // namespace

QString FileRifiutato::Spiegazione(int voce) const
{
    return Msg(voce) + QDir::toNativeSeparators(percorso) + QLatin1Char('\n')
           + Msg(VoceMotivo(motivo));
}

QString FileRifiutato::NonScritto() const
{
    return Spiegazione(VoceFileNonScritto);
}

std::optional<QByteArray> LeggiFileIntero(const QString& percorso, qint64 massimo,
                                          FileRifiutato* rifiuto)
{
    const QByteArray nome = QFile::encodeName(percorso);
    // Folders, pipes, devices and oversized files are refused on this stat, before any open, so
    // the open below never blocks on a FIFO.
    struct stat stato {};
    if (::stat(nome.constData(), &stato) != 0)
        return Rifiuta(percorso, MotivoErrore(errno), rifiuto);
    if (!S_ISREG(stato.st_mode))
        return Rifiuta(percorso, MotivoFileRifiutato::NonRegolare, rifiuto);
    if (stato.st_size > massimo)
        return Rifiuta(percorso, MotivoFileRifiutato::TroppoLungo, rifiuto);
    // Opened without waiting, in case the name has meanwhile come to lead to a pipe.
    const int descrittore = ::open(nome.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (descrittore < 0)
        return Rifiuta(percorso, MotivoErrore(errno), rifiuto);
    // With AutoCloseHandle the descriptor closes together with the QFile on every later return;
    // only when this open fails must it be closed by hand.
    QFile file;
    if (!file.open(descrittore, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(descrittore);
        return Rifiuta(percorso, MotivoFileRifiutato::Illeggibile, rifiuto);
    }
    // The fstat judges what was actually opened, since the name may have been replaced between the
    // stat and the open.
    if (::fstat(descrittore, &stato) != 0 || !S_ISREG(stato.st_mode))
        return Rifiuta(percorso, MotivoFileRifiutato::NonRegolare, rifiuto);
    // A file that grows while it is read is read no further than its kind allows.
    QByteArray byte;
    // At most one piece is read past the limit. With massimo 100 000 and a file grown to 200 000
    // bytes, the loop stops after the second piece at 131 072 bytes, and the check below refuses
    // the file as TroppoLungo.
    while (byte.size() <= massimo) {
        const QByteArray pezzo = file.read(Pezzo);
        if (pezzo.isEmpty())
            break;
        byte += pezzo;
    }
    // A failed read also returns an empty piece, so only error() tells a failure from the end of
    // the file.
    if (file.error() != QFileDevice::NoError)
        return Rifiuta(percorso, MotivoFileRifiutato::Illeggibile, rifiuto);
    if (byte.size() > massimo)
        return Rifiuta(percorso, MotivoFileRifiutato::TroppoLungo, rifiuto);
    // A successful read lifts any earlier refusal, and with it the block on writing the file.
    rifiutati.remove(Chiave(percorso));
    if (rifiuto)
        *rifiuto = {};
    return byte;
}

QString ConSpiegazione(const QString& testo, const FileRifiutato& rifiuto)
{
    if (rifiuto.motivo == MotivoFileRifiutato::Assente)
        return testo;
    return testo + QLatin1Char('\n') + rifiuto.Spiegazione(VoceFileNonLetto);
}

QString ConFileNonScritto(const QString& testo, const FileRifiutato& nonScritto)
{
    if (nonScritto.motivo == MotivoFileRifiutato::Assente)
        return testo;
    return testo + QLatin1Char('\n') + nonScritto.NonScritto();
}

// Without a refusal the path is appended as given, with no conversion to native separators.
QString SulFile(int voce, const QString& percorso, const FileRifiutato& rifiuto)
{
    return rifiuto.motivo == MotivoFileRifiutato::Assente ? Msg(voce) + percorso
                                                          : rifiuto.Spiegazione(voce);
}

void SegnalaFileRifiutato(const FileRifiutato& rifiuto)
{
    if (rifiuto.motivo != MotivoFileRifiutato::Assente && !rifiuto.giaRifiutato)
        MsgBox(rifiuto.Spiegazione(VoceFileNonLetto) + QLatin1Char('\n') + Msg(VoceNonSovrascritto),
               QMessageBox::Warning);
}

void SegnalaFileNonScritto(const FileRifiutato& rifiuto)
{
    if (rifiuto.motivo != MotivoFileRifiutato::Assente)
        MsgBox(rifiuto.NonScritto(), QMessageBox::Warning);
}

// When nothing exists at the path, none of these checks apply. A file still in rifiutati is
// refused with its stored reason: one refused as TroppoLungo stays unwritten until a read accepts
// it or it disappears.
bool ScriviFileIntero(const QString& percorso, const QByteArray& dati, Accesso accesso,
                      FileRifiutato* rifiuto)
{
    const auto nonScritto = [&](MotivoFileRifiutato motivo) {
        if (rifiuto)
            *rifiuto = {percorso, motivo};
        return false;
    };
    // QSaveFile follows a link, and would put a file in place of the device it leads to.
    struct stat stato {};
    if (::stat(QFile::encodeName(percorso).constData(), &stato) == 0) {
        if (!S_ISREG(stato.st_mode))
            return nonScritto(MotivoFileRifiutato::NonRegolare);
        const auto rifiutato = rifiutati.constFind(Chiave(percorso));
        if (rifiutato != rifiutati.constEnd())
            return nonScritto(*rifiutato);
    }
    // Unbuffered, a write the disk has no room for fails here: the commit would not see a
    // buffer it could not flush, and would put what it holds in place of the old file. The
    // sync is checked too, for a system that reports a full disk only then.
    QSaveFile file(percorso);
    // The permissions are set on the temporary file before the data goes in. On any failure the
    // QSaveFile is destroyed uncommitted, which discards its temporary file and leaves the old
    // file untouched.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)
        || (accesso == Accesso::Privato
            && !file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner))
        || file.write(dati) != dati.size() || ::fsync(file.handle()) != 0 || !file.commit())
        return nonScritto(MotivoFileRifiutato::Scrittura);
    if (rifiuto)
        *rifiuto = {};
    return true;
}

// unlink removes a link itself and never its target. A name already gone counts as success; EISDIR
// maps to NonRegolare and any other error to Rimozione.
bool RimuoviFile(const QString& percorso, FileRifiutato* rifiuto)
{
    FileRifiutato esito;
    if (::unlink(QFile::encodeName(percorso).constData()) != 0
        && MotivoErrore(errno) != MotivoFileRifiutato::Assente)
        esito = {percorso, errno == EISDIR ? MotivoFileRifiutato::NonRegolare
                                           : MotivoFileRifiutato::Rimozione};
    if (rifiuto)
        *rifiuto = esito;
    return esito.motivo == MotivoFileRifiutato::Assente;
}

// Climbs to the first existing ancestor, stopping at the root where absolutePath equals the path
// itself, then makes each level on the way back down with owner-only rights. The isDir check after
// a failed mkdir accepts a folder made meanwhile by someone else. An existing non-folder at any
// level returns false.
bool CreaCartellaPrivata(const QString& cartella)
{
    const QFileInfo info(cartella);
    if (info.exists())
        return info.isDir();
    const QString sopra = info.absolutePath();
    return (sopra == info.absoluteFilePath() || CreaCartellaPrivata(sopra))
           && (QDir().mkdir(info.absoluteFilePath(), QFileDevice::ReadOwner
                                                         | QFileDevice::WriteOwner
                                                         | QFileDevice::ExeOwner)
               || QFileInfo(cartella).isDir());
}
