/*
 * Decides whether a rewrite request can be answered without a model and, when it can, produces the
 * answer. write maps the request to a list of action codes: the single action, or the actions list
 * of a custom_prompt. It refuses any code outside the offline set with a providerRequired error.
 * Otherwise it passes the subject text through apply once per code, each output feeding the next.
 * apply sends each code to Proofreader, ExtractiveSummarizer, ListFormatter or Emojifier.
 */
#include "OfflineWriter.h"

#include "Emojifier.h"
#include "ExtractiveSummarizer.h"
#include "ListFormatter.h"
#include "Proofreader.h"

namespace quillmere::server {

using namespace Qt::Literals::StringLiterals;

namespace {

// apply treats any code it does not match as emojify, so only codes that pass supports may reach
// it.
const QStringList kOfflineCodes{u"proofread"_s,     u"concise"_s,        u"summarize"_s, u"short_summary"_s,
                                u"bullet_points"_s, u"numbered_steps"_s, u"checklist"_s, u"emojify"_s};

OfflineWriter::Answer needsProvider(const QString &what)
{
    // %1 is filled with what, the name of the rejected feature, and the answer carries the
    // providerRequired code so the client can recognise it.
    return {
        false,
        u"%1 needs an AI provider, and this Quillmere server runs offline, where it can only proofread, shorten, "
        u"summarize, make lists and add emojis. To use every action, restart quillmere-server with "
        u"--engine openai --openai-base-url URL --openai-model NAME (a hosted OpenAI-compatible provider with "
        u"QUILLMERE_OPENAI_API_KEY set, or a local Ollama at http://127.0.0.1:11434/v1 or a llama.cpp server)."_s.arg(
            what),
        sse::ErrorCode::providerRequired};
}

} // namespace

OfflineWriter::OfflineWriter(const Proofreader &proofreader) : m_proofreader(proofreader)
{
}

bool OfflineWriter::supports(QStringView code)
{
    return kOfflineCodes.contains(code);
}

OfflineWriter::Answer OfflineWriter::write(const RewriteRequest &request) const
{
    QStringList codes;
    if (!request.action)
        return needsProvider(u"A free request"_s);
    if (*request.action == "command"_L1)
        return needsProvider(u"Ask AI"_s);
    if (*request.action == "custom_prompt"_L1) {
        // A custom prompt with its own non-blank instruction needs a model; without one, its
        // actions list is run.
        if (request.instruction && !request.instruction->trimmed().isEmpty())
            return needsProvider(u"A prompt with your own instruction"_s);
        if (request.actions.isEmpty())
            return needsProvider(u"This prompt"_s);
        codes = request.actions;
    } else {
        codes = {*request.action};
    }
    // Every code is checked before any is applied, so a chain is never left half done because of
    // an unsupported code.
    for (const QString &code : std::as_const(codes)) {
        if (!supports(code))
            return needsProvider(u"The action \"%1\""_s.arg(code));
    }

    // The chain starts from the request's subject. Example: the actions ["proofread",
    // "bullet_points"] correct the text first and then bullet the corrected result.
    Answer answer{true, request.subject()};
    for (const QString &code : std::as_const(codes)) {
        answer = apply(code, answer.text, request.sourceLanguage);
        // The first failure stops the chain, and its message becomes the reply.
        if (!answer.ok)
            break;
    }
    return answer;
}

OfflineWriter::Answer OfflineWriter::apply(QStringView code, const QString &text,
                                           const std::optional<QString> &language) const
{
    if (code == "proofread"_L1) {
        // An empty result from correct is reported as a missing dictionary.
        if (const std::optional<QString> corrected = m_proofreader.correct(text, language))
            return {true, *corrected};
        return {false, u"Proofreading needs a Hunspell dictionary, and none is installed where the server looks "
                       u"(see --dictionaries). On Debian: apt install hunspell-en-us."_s};
    }
    if (code == "concise"_L1)
        return {true, ExtractiveSummarizer::shorten(text)};
    if (code == "summarize"_L1)
        return {true, ExtractiveSummarizer::summarize(text)};
    if (code == "short_summary"_L1)
        return {true, ExtractiveSummarizer::briefSummary(text)};
    if (code == "bullet_points"_L1)
        return {true, ListFormatter::format(text, ListFormatter::Style::bullets)};
    if (code == "numbered_steps"_L1)
        return {true, ListFormatter::format(text, ListFormatter::Style::numbered)};
    if (code == "checklist"_L1)
        return {true, ListFormatter::format(text, ListFormatter::Style::checklist)};
    return {true, Emojifier::emojify(text)};
}

} // namespace quillmere::server
