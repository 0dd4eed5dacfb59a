/*
 * Defines the transcription logging category; by default it shows info messages and above.
 */
#include "TranscriptionLogging.h"

Q_LOGGING_CATEGORY(lcTranscription, "quillmere.server.transcription", QtInfoMsg)
