/*
 * Parses and checks a transcription upload. The body must be a JSON object with only an "audio"
 * string in padded standard Base64. That string is decoded into bytes, and their count must lie
 * within AudioLimits.
 */
#include "TranscribeRequest.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace quillmere::server {

using namespace Qt::Literals::StringLiterals;

RequestError audioSizeOutOfBounds(const AudioLimits &limits)
{
    return {400, "audio_size_out_of_bounds",
            "the recording must be between " + std::to_string(limits.minBytes) + " and " +
                std::to_string(limits.maxBytes) + " bytes"};
}

std::variant<std::string, RequestError> parseTranscribeRequest(std::string_view body, const AudioLimits &limits)
{
    QJsonParseError parseError;
    const QJsonDocument document =
        QJsonDocument::fromJson(QByteArray::fromRawData(body.data(), static_cast<qsizetype>(body.size())), &parseError);
    if (parseError.error != QJsonParseError::NoError)
        return RequestError{400, "invalid_json", "the body is not valid JSON"};
    const QJsonObject object = document.object();
    // Refuses a non-object body, any member besides "audio", or an "audio" that is not a string.
    if (!document.isObject() || object.size() != 1 || !object.value(u"audio"_s).isString())
        return RequestError{400, "invalid_request", "the body must be {\"audio\": Base64 of the recording}"};

    const QByteArray encoded = object.value(u"audio"_s).toString().toLatin1();
    // Base64 is a third larger than the data: refuse an oversized upload before decoding it.
    if (static_cast<size_t>(encoded.size()) / 4 * 3 > limits.maxBytes + 2)
        return audioSizeOutOfBounds(limits);
    const QByteArray::FromBase64Result decoded =
        QByteArray::fromBase64Encoding(encoded, QByteArray::AbortOnBase64DecodingErrors);
    // Requiring a length divisible by 4 also refuses unpadded input, on top of the decoder's own
    // error check.
    if (!decoded || encoded.size() % 4 != 0)
        return RequestError{400, "invalid_base64", "\"audio\" is not standard Base64"};
    const auto size = static_cast<size_t>(decoded.decoded.size());
    if (size < limits.minBytes || size > limits.maxBytes)
        return audioSizeOutOfBounds(limits);
    return decoded.decoded.toStdString();
}

} // namespace quillmere::server
