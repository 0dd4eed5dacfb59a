pragma ComponentBehavior: Bound
import QtQuick
import Quillmere.Style

// The ambient background layer: the slowly swaying mesh of brand colours, blurred, at opacity
// `intensity`. Still under reduce motion, absent under reduce transparency; takes no input.
AmbientMeshItem {
    reduceMotion: Theme.reduceMotion
    reduceTransparency: Theme.reduceTransparency
}
