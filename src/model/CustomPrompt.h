#pragma once

#include <QJsonObject>
#include <QMetaType>
#include <QStringList>
#include <QUuid>

#include <optional>

namespace quillmere::model {

class JsonWriter;

// A prompt the user wrote; when added to the panel the store gives it a "custom_<id>" tile.
struct CustomPrompt {
    Q_GADGET
    Q_PROPERTY(QUuid id MEMBER id)
    Q_PROPERTY(QString name MEMBER name)
    Q_PROPERTY(QString prompt MEMBER prompt)
    Q_PROPERTY(bool isAddedToKeyboard MEMBER isAddedToKeyboard)

public:
    QUuid id;
    QString name;
    QString prompt;
    std::optional<QStringList> actionCodes;
    std::optional<QString> sourceLanguage;
    bool isAddedToKeyboard = false;

    // The action code of the tile made from this prompt.
    [[nodiscard]] QString tileAction() const;

    void writeJson(JsonWriter &writer) const;
    [[nodiscard]] static CustomPrompt fromJson(const QJsonObject &object);

    friend bool operator==(const CustomPrompt &, const CustomPrompt &) = default;
};

} // namespace quillmere::model

Q_DECLARE_METATYPE(quillmere::model::CustomPrompt)
