#include "CustomPrompt.h"

#include "JsonFields.h"
#include "JsonWriter.h"
#include "RecordHashing.h"

namespace quillmere::model {

using namespace Qt::Literals::StringLiterals;

QString CustomPrompt::tileAction() const
{
    return "custom_"_L1 + json::uuidString(id);
}

void CustomPrompt::writeJson(JsonWriter &writer) const
{
    writer.beginObject();
    writer.key("id"_L1);
    writer.value(json::uuidString(id));
    writer.key("name"_L1);
    writer.value(name);
    writer.key("prompt"_L1);
    writer.value(prompt);
    if (actionCodes) {
        writer.key("actionCodes"_L1);
        writer.value(*actionCodes);
    }
    if (sourceLanguage) {
        writer.key("sourceLanguage"_L1);
        writer.value(*sourceLanguage);
    }
    writer.key("isAddedToKeyboard"_L1);
    writer.value(isAddedToKeyboard);
    writer.endObject();
}

CustomPrompt CustomPrompt::fromJson(const QJsonObject &object)
{
    CustomPrompt prompt;
    prompt.id = json::requiredUuid(object, "id"_L1);
    prompt.name = json::requiredString(object, "name"_L1);
    prompt.prompt = json::requiredString(object, "prompt"_L1);
    prompt.actionCodes = json::optionalStringList(object, "actionCodes"_L1);
    prompt.sourceLanguage = json::optionalString(object, "sourceLanguage"_L1);
    prompt.isAddedToKeyboard = json::requiredBool(object, "isAddedToKeyboard"_L1);
    return prompt;
}

size_t qHash(const CustomPrompt &prompt, size_t seed) noexcept
{
    return hashFields(seed, prompt.id, prompt.name, prompt.prompt, prompt.actionCodes, prompt.sourceLanguage,
                      prompt.isAddedToKeyboard);
}

} // namespace quillmere::model
