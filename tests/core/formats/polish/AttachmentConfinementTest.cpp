#include <gtest/gtest.h>

#include "formats/polish/AttachmentPath.h"

TEST(AttachmentConfinement, PathsOutsideTheFolderResolveToNothingThere) {
    ConfineAttachmentsTo("/sandbox/");
    struct Case {
        const char* written;
        const char* expected;
    };
    const Case cases[] = {
        {"track.plt", "/sandbox/track.plt"},
        {"maps\\track.plt", "/sandbox/maps/track.plt"},
        {"/sandbox/a/b.plt", "/sandbox/a/b.plt"},
        {"/etc/passwd", "/sandbox/.outside-the-sandbox"},
        {"C:\\Windows\\x.txt", "/sandbox/.outside-the-sandbox"},
        {"../escape.txt", "/sandbox/.outside-the-sandbox"},
        {"a/../../escape.txt", "/sandbox/.outside-the-sandbox"},
        {"/sandboxed/x.txt", "/sandbox/.outside-the-sandbox"},
    };
    for (const Case& c : cases) EXPECT_EQ(ResolveAttachmentPath("/sandbox/map.txt", c.written), c.expected) << c.written;
    ConfineAttachmentsTo("");
    EXPECT_EQ(ResolveAttachmentPath("/sandbox/map.txt", "../free.txt"), "/sandbox/../free.txt");
}
