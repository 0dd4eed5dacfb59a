/*
 * Gives a user-written prompt its tile action code and converts it to and from its JSON record,
 * with the same keys in both directions.
 */
#include "CustomPrompt.h"

#include "JsonFields.h"
#include "JsonWriter.h"

namespace quillmere::model {

using namespace Qt::Literals::StringLiterals;

QString CustomPrompt::tileAction() const
{
    // The id goes in upper-case canonical form, so the code is "custom_" followed by 36
    // characters; the default-action migration keeps tiles by this prefix.
    return "custom_"_L1 + json::uuidString(id);
}

void CustomPrompt::writeJson(JsonWriter &writer) const
{
    writer.beginObject();
    writer.member("id"_L1, id);
    writer.member("name"_L1, name);
    writer.member("prompt"_L1, prompt);
    writer.optionalMember("actionCodes"_L1, actionCodes);
    writer.optionalMember("sourceLanguage"_L1, sourceLanguage);
    writer.member("isAddedToKeyboard"_L1, isAddedToKeyboard);
    writer.endObject();
}

CustomPrompt CustomPrompt::fromJson(const QJsonObject &object)
{
    // A missing or mistyped required field throws json::DecodeError out of here; a missing or null
    // actionCodes or sourceLanguage stays absent.
    CustomPrompt prompt;
    prompt.id = json::requiredUuid(object, "id"_L1);
    prompt.name = json::requiredString(object, "name"_L1);
    prompt.prompt = json::requiredString(object, "prompt"_L1);
    prompt.actionCodes = json::optionalStringList(object, "actionCodes"_L1);
    prompt.sourceLanguage = json::optionalString(object, "sourceLanguage"_L1);
    prompt.isAddedToKeyboard = json::requiredBool(object, "isAddedToKeyboard"_L1);
    return prompt;
}

} // namespace quillmere::model
