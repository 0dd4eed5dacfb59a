#include "CustomPrompt.h"

#include "JsonFields.h"
#include "RecordHashing.h"

namespace quillmere::model {

using namespace Qt::Literals::StringLiterals;

QString CustomPrompt::tileAction() const
{
    return "custom_"_L1 + json::uuidString(id);
}

QJsonObject CustomPrompt::toJson() const
{
    QJsonObject object{
        {"id"_L1, json::uuidString(id)},
        {"name"_L1, name},
        {"prompt"_L1, prompt},
        {"isAddedToKeyboard"_L1, isAddedToKeyboard},
    };
    if (actionCodes)
        object.insert("actionCodes"_L1, QJsonArray::fromStringList(*actionCodes));
    if (sourceLanguage)
        object.insert("sourceLanguage"_L1, *sourceLanguage);
    return object;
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
