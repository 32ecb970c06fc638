// The browser's download carries only the parts of FreeType that draw the game's own font, an
// OpenType font of CID-keyed CFF outlines with its own character map, hinted lightly by the CFF
// driver itself. SDL_ttf starts FreeType through FT_Init_FreeType; this one, linked before the
// library, adds those modules alone, so that the linker leaves out the library's own start and with
// it every other font driver, the auto-hinter, the glyph names' tables (which only fonts keyed by
// glyph names need) and every renderer it was built with.
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_GZIP_H
#include FT_GLYPH_H
#include FT_STROKER_H
#include FT_MODULE_H

#include <cstdlib>
#include <initializer_list>

extern "C" {
extern const FT_Module_Class cff_driver_class, psaux_module_class, pshinter_module_class, sfnt_module_class,
    ft_smooth_renderer_class;
}

namespace {
void* take(FT_Memory, long size) { return std::malloc(size_t(size)); }
void give(FT_Memory, void* block) { std::free(block); }
void* regrow(FT_Memory, long, long size, void* block) { return std::realloc(block, size_t(size)); }
FT_MemoryRec_ heap{nullptr, take, give, regrow};
}  // namespace

extern "C" FT_Error FT_Init_FreeType(FT_Library* library)
{
    FT_Error error = FT_New_Library(&heap, library);
    if (error)
        return error;
    // In FreeType's own order, the renderer last. As FreeType does, a module that cannot be added
    // leaves the others be; a font it was needed for then fails to open, and says so.
    for (const FT_Module_Class* module : {&cff_driver_class, &psaux_module_class, &pshinter_module_class,
                                          &sfnt_module_class, &ft_smooth_renderer_class})
        FT_Add_Module(*library, module);
    return FT_Err_Ok;
}

extern "C" FT_Error FT_Done_FreeType(FT_Library library) { return FT_Done_Library(library); }

// The game's font is a plain OpenType file, never a compressed one (WOFF): FreeType's own inflater
// stays out of the download too.
extern "C" FT_Error FT_Gzip_Uncompress(FT_Memory, FT_Byte*, FT_ULong*, const FT_Byte*, FT_ULong)
{
    return FT_Err_Unimplemented_Feature;
}

extern "C" FT_Error FT_Stream_OpenGzip(FT_Stream, FT_Stream) { return FT_Err_Unimplemented_Feature; }

// SDL_ttf strokes a glyph's outline, and copies a glyph out of its slot to do so, only for fonts
// drawn with an outline or of bitmaps; the game's are neither.
extern "C" {
FT_Error FT_Stroker_New(FT_Library, FT_Stroker*) { return FT_Err_Unimplemented_Feature; }
void FT_Stroker_Set(FT_Stroker, FT_Fixed, FT_Stroker_LineCap, FT_Stroker_LineJoin, FT_Fixed) {}
void FT_Stroker_Done(FT_Stroker) {}
FT_Error FT_Glyph_Stroke(FT_Glyph*, FT_Stroker, FT_Bool) { return FT_Err_Unimplemented_Feature; }
FT_Error FT_Get_Glyph(FT_GlyphSlot, FT_Glyph*) { return FT_Err_Unimplemented_Feature; }
FT_Error FT_Glyph_To_Bitmap(FT_Glyph*, FT_Render_Mode, const FT_Vector*, FT_Bool) { return FT_Err_Unimplemented_Feature; }
void FT_Done_Glyph(FT_Glyph) {}
}
