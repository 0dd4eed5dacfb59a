#pragma once

#include <QMetaType>
#include <QString>

namespace quillmere::panel {

// The panel's phase: tiles only, a request running, a result shown, or a failure with its message.
class PanelState {
    Q_GADGET
    Q_PROPERTY(Kind kind READ kind)
    Q_PROPERTY(QString message READ message)

public:
    enum class Kind { Tiles, Loading, Suggestion, Error };
    Q_ENUM(Kind)

    PanelState() = default;

    [[nodiscard]] static PanelState tiles() { return {}; }
    [[nodiscard]] static PanelState loading() { return {Kind::Loading, {}}; }
    [[nodiscard]] static PanelState suggestion() { return {Kind::Suggestion, {}}; }
    [[nodiscard]] static PanelState error(const QString &message) { return {Kind::Error, message}; }

    [[nodiscard]] Kind kind() const { return m_kind; }
    // Empty unless the kind is error.
    [[nodiscard]] QString message() const { return m_message; }

    friend bool operator==(const PanelState &, const PanelState &) = default;

private:
    PanelState(Kind kind, QString message) : m_kind(kind), m_message(std::move(message)) {}

    Kind m_kind = Kind::Tiles;
    QString m_message;
};

} // namespace quillmere::panel

Q_DECLARE_METATYPE(quillmere::panel::PanelState)
