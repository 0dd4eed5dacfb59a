/*
 * Decodes UTF-8 strictly, so any invalid byte sequence gives an empty string and not replacement
 * characters.
 */
#include "ObfuscatedText.h"

#include <QStringDecoder>

namespace quillmere::backend {

QString decodeUtf8OrEmpty(const QByteArray &bytes)
{
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = decoder.decode(bytes);
    return decoder.hasError() ? QString() : text;
}

} // namespace quillmere::backend
