// The functions of the browser side (engine/web/escape1_web.js) that the backend calls.
#pragma once

#include <cstdint>

extern "C" {

void escape1_web_expose();

// Writes three floats, so `out` needs room for them: the width and height in CSS pixels, then the
// canvas pixels per CSS pixel.
void escape1_canvas_size(float* out);
void escape1_canvas_begin();
void escape1_canvas_end();
void escape1_canvas_flush();
void escape1_canvas_clip(float x, float y, float w, float h);
void escape1_canvas_fill(float a, float b, float c, float d, float e, float f, float w, float h, uint32_t c0,
                         uint32_t c1, uint32_t c2, uint32_t c3);
int escape1_canvas_draw(int handle, float sx, float sy, float sw, float sh, float tw, float th, float w, float h,
                        float a, float b, float c, float d, float e, float f, uint32_t rgba);

int escape1_texture_from_url(const char* path);
int escape1_texture_from_pixels(const uint8_t* rgba, int width, int height);
void escape1_texture_release(int handle);
int escape1_pictures_loading();
uint32_t escape1_pictures_changed();

void escape1_text_measure(const char* text, float size, float* out);
void escape1_text_render(const char* text, float size, int align, int width, int height, uint8_t* out);

void escape1_audio_music(const char* path, int loop);
void escape1_audio_stop();
// 1 pauses the music, 0 resumes it.
void escape1_audio_pause(int paused);
// With `play` 0 the file is only preloaded; with 1 it is played.
void escape1_audio_effect(const char* path, int play);
void escape1_audio_gain(float music, float effects);

char* escape1_store_load();
void escape1_store_write(const char* json);
int escape1_store_can_save();
int escape1_store_in_use();

void escape1_shot(const char* name);
void escape1_open_url(const char* url);
char* escape1_page_ad_server();
// Negative when the page has no bundle. Otherwise the caller allocates this many bytes before
// calling the copy function, which is given no length of its own.
int escape1_page_bundle_size();
void escape1_page_bundle_copy(uint8_t* out);
// Follows the same order as the first bundle: size first, then a copy into a buffer of that size.
int escape1_page_later_size();
void escape1_page_later_copy(uint8_t* out);

// The page answers through escape1_web_fetch_done, passing back this `id` so that the client can
// find the waiting callback.
void escape1_fetch(uint32_t id, const char* url, int timeoutMs, int maxBytes);
void escape1_fetch_cancel(uint32_t id);
}
