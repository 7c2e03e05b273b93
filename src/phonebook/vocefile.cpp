/*
 * Converts between the file's 49-byte records and VoceFile. Writing appends the tag, the two
 * Windows-1252 fields and the flag, low byte first; reading checks that 49 bytes remain, then
 * decodes at the same offsets. The two padding helpers share FineValore.
 */
#include "vocefile.h"

#include "codecs.h"

namespace {

// Byte offsets: name 1 to 16, number 17 to 46, flag 47 and 48, making 49.
constexpr qsizetype InizioNome = 1;
constexpr qsizetype InizioNumero = InizioNome + LunghezzaNomeFile;
constexpr qsizetype InizioRossa = InizioNumero + LunghezzaNumeroFile;

// Where a field's padding begins: past its last character that is neither a blank nor a NUL.
qsizetype FineValore(const QString& campo)
{
    qsizetype fine = campo.size();
    // Only trailing padding counts: "AB \0" ends at 2, and a NUL inside stays.
    while (fine > 0 && (campo.at(fine - 1) == u' ' || campo.at(fine - 1).isNull()))
        --fine;
    return fine;
}

} // namespace

QByteArray ScriviVoceFile(const VoceFile& voce)
{
    QByteArray record;
    record.reserve(LunghezzaVoceFile);
    record.append(static_cast<char>(voce.Tag));
    record.append(CampoWindows1252(voce.Nome, LunghezzaNomeFile));
    record.append(CampoWindows1252(voce.Numero, LunghezzaNumeroFile));
    const auto flag = static_cast<uint16_t>(voce.Rossa);
    record.append(static_cast<char>(flag & 0xFF));
    record.append(static_cast<char>(flag >> 8));
    return record;
}

std::optional<VoceFile> LeggiVoceFile(const QByteArray& dati, qsizetype inizio)
{
    // Subtracting rather than adding keeps a large `inizio` from overflowing.
    if (inizio < 0 || dati.size() - inizio < LunghezzaVoceFile)
        return std::nullopt;
    const auto byte = [&](qsizetype i) { return static_cast<uint8_t>(dati.at(inizio + i)); };
    VoceFile voce;
    voce.Tag = byte(0);
    voce.Nome = DecodificaWindows1252(dati.mid(inizio + InizioNome, LunghezzaNomeFile));
    voce.Numero = DecodificaWindows1252(dati.mid(inizio + InizioNumero, LunghezzaNumeroFile));
    // Little-endian: bytes 0xFF 0xFF give -1.
    voce.Rossa = static_cast<int16_t>(byte(InizioRossa) | byte(InizioRossa + 1) << 8);
    return voce;
}

QString SenzaRiempimento(const QString& campo)
{
    return TagliaSpazi(campo.left(FineValore(campo)));
}

QString RiempimentoInBianco(const QString& campo)
{
    // Padding becomes blanks at the same length: "AB\0\0" gives "AB  ".
    return campo.left(FineValore(campo)).leftJustified(campo.size());
}
