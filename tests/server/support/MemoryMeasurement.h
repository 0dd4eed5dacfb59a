#pragma once

#include <QStringList>

namespace quillmere::testing {

// Arguments for a server whose memory a test measures. The offline recogniser loads its speech model (about
// 90 MiB) in the background after the port is announced, which would count as what the clients cost; an upstream
// recogniser that is never asked loads nothing. Routes and limits stay the same.
inline QStringList withoutSpeechModel()
{
    using namespace Qt::Literals::StringLiterals;
    return {u"--transcription-engine"_s, u"openai"_s, u"--transcription-base-url"_s, u"http://127.0.0.1:9/v1"_s};
}

} // namespace quillmere::testing
