// The page's renderer only ever copies the game's picture to the canvas and clears it: the
// software renderer's lines, points, blended rectangles, rotations and triangles are never asked
// for. These stand in for them, linked before SDL as freetype.cpp is before FreeType, so that the
// visitor's download leaves their code out. Should one ever be asked, it fails and says why.
#include <SDL.h>

extern "C" {
int SDL_BlendLine(SDL_Surface*, int, int, int, int, SDL_BlendMode, Uint8, Uint8, Uint8, Uint8) { return SDL_Unsupported(); }
int SDL_BlendLines(SDL_Surface*, const SDL_Point*, int, SDL_BlendMode, Uint8, Uint8, Uint8, Uint8) { return SDL_Unsupported(); }
int SDL_BlendFillRect(SDL_Surface*, const SDL_Rect*, SDL_BlendMode, Uint8, Uint8, Uint8, Uint8) { return SDL_Unsupported(); }
int SDL_BlendFillRects(SDL_Surface*, const SDL_Rect*, int, SDL_BlendMode, Uint8, Uint8, Uint8, Uint8) { return SDL_Unsupported(); }
int SDL_BlendPoint(SDL_Surface*, int, int, SDL_BlendMode, Uint8, Uint8, Uint8, Uint8) { return SDL_Unsupported(); }
int SDL_BlendPoints(SDL_Surface*, const SDL_Point*, int, SDL_BlendMode, Uint8, Uint8, Uint8, Uint8) { return SDL_Unsupported(); }
int SDL_DrawLine(SDL_Surface*, int, int, int, int, Uint32) { return SDL_Unsupported(); }
int SDL_DrawLines(SDL_Surface*, const SDL_Point*, int, Uint32) { return SDL_Unsupported(); }
int SDL_DrawPoint(SDL_Surface*, int, int, Uint32) { return SDL_Unsupported(); }
int SDL_DrawPoints(SDL_Surface*, const SDL_Point*, int, Uint32) { return SDL_Unsupported(); }

SDL_Surface* SDLgfx_rotateSurface(SDL_Surface*, double, int, int, int, const SDL_Rect*, double, double, const SDL_FPoint*)
{
    SDL_Unsupported();
    return nullptr;
}

void SDLgfx_rotozoomSurfaceSizeTrig(int width, int height, double, const SDL_FPoint*, SDL_Rect* rect, double* cosine,
                                    double* sine)
{
    *rect = {0, 0, width, height};
    *cosine = 1;
    *sine = 0;
}

int SDL_SW_FillTriangle(SDL_Surface*, SDL_Point*, SDL_Point*, SDL_Point*, SDL_BlendMode, SDL_Color, SDL_Color, SDL_Color)
{
    return SDL_Unsupported();
}

int SDL_SW_BlitTriangle(SDL_Surface*, SDL_Point*, SDL_Point*, SDL_Point*, SDL_Surface*, SDL_Point*, SDL_Point*, SDL_Point*,
                        SDL_Color, SDL_Color, SDL_Color)
{
    return SDL_Unsupported();
}

void trianglepoint_2_fixedpoint(SDL_Point*) {}
}
