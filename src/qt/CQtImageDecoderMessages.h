#pragma once

// The image plugins report broken files on the console (libpng's "Read Error", libjpeg's
// "Corrupt JPEG data"): while a map image is decoded on this thread, such messages go to
// the error log instead, warnings as warnings and the rest as plain lines. Messages of
// other threads and of other moments pass on to the handler that was there before.
class CQtImageDecoderMessages {
public:
    // Installs the routing handler; once per process, whatever the number of calls.
    static void Install();

    // Marks the lifetime of the object as decoding on the calling thread.
    CQtImageDecoderMessages();
    ~CQtImageDecoderMessages();
    CQtImageDecoderMessages(const CQtImageDecoderMessages&) = delete;
    CQtImageDecoderMessages& operator=(const CQtImageDecoderMessages&) = delete;
};
