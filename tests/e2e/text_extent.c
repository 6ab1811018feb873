/* Prints the width in pixels of each text in a font, as the program
   measures its auto-sized labels, and the face Wine chose for it.

       text_extent FACE HEIGHT TEXT... */
#include <windows.h>

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

int main(int argc, char** argv) {
    if (argc < 4) {
        fprintf(stderr, "usage: text_extent FACE HEIGHT TEXT...\n");
        return 2;
    }
    HDC dc = GetDC(NULL);
    HFONT font = CreateFontA(atoi(argv[2]), 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE,
                             DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                             DEFAULT_QUALITY, DEFAULT_PITCH, argv[1]);
    HGDIOBJ old = SelectObject(dc, font);
    char face[LF_FACESIZE] = "";
    GetTextFaceA(dc, sizeof face, face);
    printf("%s\n", face);
    for (int i = 3; i < argc; ++i) {
        SIZE size;
        GetTextExtentPoint32A(dc, argv[i], (int)strlen(argv[i]), &size);
        printf("%ld\n", (long)size.cx);
    }
    SelectObject(dc, old);
    DeleteObject(font);
    ReleaseDC(NULL, dc);
    return 0;
}
