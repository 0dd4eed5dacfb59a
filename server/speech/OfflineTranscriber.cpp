#include "OfflineTranscriber.h"

#include "SphinxModelFiles.h"
#include "TranscriptionLogging.h"
#include "UtteranceSplitter.h"

#include <pocketsphinx.h>
#include <sphinxbase/err.h>

#include <algorithm>
#include <cstdarg>
#include <cstdio>

namespace quillmere::server {
namespace {

constexpr int sphinxSampleRate = 16000;
// Up to 30 s are decoded as one utterance (dictation rarely runs longer); longer recordings are cut at the
// quietest 100 ms of the last 10 s before each limit, which keeps the search's memory bounded.
const UtteranceSplitter utteranceSplitter(30 * sphinxSampleRate, 10 * sphinxSampleRate, sphinxSampleRate / 10);

// PocketSphinx narrates every step to stderr; only its errors belong in the server's log.
void forwardSphinxLog(void *, err_lvl_t level, const char *format, ...)
{
    const bool important = level >= ERR_ERROR;
    if (!important && !lcTranscription().isDebugEnabled()) {
        return;
    }
    char line[1024];
    va_list arguments;
    va_start(arguments, format);
    std::vsnprintf(line, sizeof line, format, arguments);
    va_end(arguments);
    const QByteArray text = QByteArray(line).trimmed();
    if (important) {
        qCWarning(lcTranscription, "PocketSphinx: %s", text.constData());
    } else {
        qCDebug(lcTranscription, "PocketSphinx: %s", text.constData());
    }
}

void routeSphinxLog()
{
    static std::once_flag routed;
    std::call_once(routed, [] {
        err_set_logfp(nullptr); // its configuration table is printed straight to this stream
        err_set_callback(forwardSphinxLog, nullptr);
    });
}

std::string trimmed(const std::string &text)
{
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

} // namespace

OfflineTranscriber::OfflineTranscriber(const OfflineTranscriberConfig &config) : m_audioDecoder(sphinxSampleRate)
{
    routeSphinxLog();
    const auto files = SphinxModelFiles::locate(config.modelDirectory.empty() ? SphinxModelFiles::debianModelDirectory
                                                                              : config.modelDirectory);
    if (!files.error.empty()) {
        m_loadError = files.error;
    } else {
        const auto hmm = files.acousticModel.string();
        const auto lm = files.languageModel.string();
        const auto dict = files.dictionary.string();
        // Cepstral mean normalisation over each whole utterance: it suits files far better than the live
        // estimate, which starts from the model's defaults and carries over from one request to the next.
        cmd_ln_t *arguments = cmd_ln_init(nullptr, ps_args(), 1, "-hmm", hmm.c_str(), "-lm", lm.c_str(), "-dict",
                                          dict.c_str(), "-cmn", "batch", static_cast<const char *>(nullptr));
        m_decoder = arguments ? ps_init(arguments) : nullptr;
        cmd_ln_free_r(arguments);
        if (!m_decoder) {
            m_loadError = "the speech model in " + files.acousticModel.parent_path().string() + " could not be loaded";
        }
    }
    if (!m_loadError.empty()) {
        qCWarning(lcTranscription, "offline speech recognition is unavailable: %s", m_loadError.c_str());
    }
}

OfflineTranscriber::~OfflineTranscriber()
{
    ps_free(m_decoder);
}

TranscriptionOutcome OfflineTranscriber::transcribe(const std::string &audio)
{
    if (!m_decoder) {
        return {TranscriptionOutcome::Kind::failed, {}, "offline speech recognition is unavailable: " + m_loadError};
    }
    auto decoded = m_audioDecoder.decode(audio);
    if (!decoded.ok()) {
        return {TranscriptionOutcome::Kind::undecodableAudio, {}, std::move(decoded.error)};
    }
    return recognise(decoded.samples);
}

TranscriptionOutcome OfflineTranscriber::recognise(const std::vector<std::int16_t> &samples)
{
    std::string transcript;
    const std::lock_guard lock(m_mutex);
    for (const auto &piece : utteranceSplitter.split(samples)) {
        if (ps_start_utt(m_decoder) < 0) {
            return {TranscriptionOutcome::Kind::failed, {}, "the speech recogniser failed"};
        }
        const int processed = ps_process_raw(m_decoder, samples.data() + piece.begin, piece.end - piece.begin, 0, 1);
        if (ps_end_utt(m_decoder) < 0 || processed < 0) {
            return {TranscriptionOutcome::Kind::failed, {}, "the speech recogniser failed"};
        }
        if (const char *words = ps_get_hyp(m_decoder, nullptr); words && *words) {
            transcript += (transcript.empty() ? "" : " ") + std::string(words);
        }
    }
    transcript = trimmed(transcript);
    if (transcript.empty()) {
        return {TranscriptionOutcome::Kind::noSpeech, {}, "no speech was recognised"};
    }
    return {TranscriptionOutcome::Kind::text, std::move(transcript), {}};
}

std::unique_ptr<Transcriber> makeOfflineTranscriber(const OfflineTranscriberConfig &config)
{
    return std::make_unique<OfflineTranscriber>(config);
}

} // namespace quillmere::server
