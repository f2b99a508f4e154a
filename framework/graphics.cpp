#include "graphics.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include <malloc.h>

#include "asset_cache.h"
#include "files.h"

namespace {

constexpr float kDegToRad = 0.017453292f;

struct Matrix {
  float ix = 1, iy = 0, jx = 0, jy = 1, tx = 0, ty = 0;

  sys::Vertex Apply(float x, float y) const {
    return {ix * x + jx * y + tx, iy * x + jy * y + ty, 0, 0, 0};
  }
};

struct State {
  float red = 255, green = 255, blue = 255, alpha = 1;
  uint32_t colour = 0xFFFFFFFFu;
  sys::Blend blend = sys::Blend::kAlpha;
  Matrix matrix;
};

// Consecutive primitives that share texture, blend and primitive type: one
// draw call, its vertices a run of the frame's.
struct Batch {
  sys::TextureId texture = 0;
  sys::Blend blend = sys::Blend::kAlpha;
  sys::Prim prim = sys::Prim::kQuads;
  int count = 0;

  bool SameKind(const Batch& o) const {
    return texture == o.texture && blend == o.blend && prim == o.prim;
  }
  bool operator==(const Batch& o) const { return SameKind(o) && count == o.count; }
};

// Everything one frame hands the host. A frame is held whole until its end,
// so that one equal to the frame shown need not be drawn again.
struct Frame {
  std::vector<sys::Vertex> vertices;
  std::vector<Batch> batches;
  Batch open;  // the batch being added to, not yet in `batches`
  size_t openFirst = 0;  // its first vertex
  sys::FrameTarget target;

  void Clear() {
    vertices.clear();
    batches.clear();
    open = Batch();
    openFirst = 0;
  }
  void Close() {
    open.count = static_cast<int>(vertices.size() - openFirst);
    if (open.count > 0) batches.push_back(open);
    openFirst = vertices.size();
  }
  // Vertices compare as bytes: a -0 against a 0 draws again, which is harmless.
  bool operator==(const Frame& o) const {
    return target == o.target && batches == o.batches && vertices.size() == o.vertices.size() &&
           (vertices.empty() || std::memcmp(vertices.data(), o.vertices.data(),
                                            vertices.size() * sizeof(sys::Vertex)) == 0);
  }
};

State g_state;
Frame g_frame;  // being drawn
Frame g_shown;  // the last frame the host drew
// The frame shown no longer stands for what the host would show: nothing was
// drawn yet, or a texture changed since.
bool g_mustDraw = true;
float g_virtualScale = 0;  // named by this frame; 0 when it named none
int g_drawCallsLastFrame = 0;
int g_framesDrawn = 0;

uint8_t Channel(float value) {
  return static_cast<uint8_t>(std::clamp(value, 0.0f, 255.0f) + 0.5f);
}

void UpdateColour() {
  const float a = std::clamp(g_state.alpha, 0.0f, 1.0f);
  const uint32_t r = Channel(g_state.red * a);
  const uint32_t g = Channel(g_state.green * a);
  const uint32_t b = Channel(g_state.blue * a);
  const uint32_t alpha = Channel(a * 255.0f);
  g_state.colour = r | g << 8 | b << 16 | alpha << 24;
}

// Returns the vertices to append to, starting a new batch when the kind changes.
std::vector<sys::Vertex>& BatchFor(sys::TextureId texture, sys::Prim prim) {
  const Batch kind{texture, g_state.blend, prim, 0};
  if (!kind.SameKind(g_frame.open)) {
    g_frame.Close();
    g_frame.open = kind;
  }
  return g_frame.vertices;
}

// Device pixels around a changed primitive that may change with it: a
// line's pixels reach past its end points.
constexpr float kChangeMargin = 1;
// Past this share of the device changed, a frame is drawn whole.
constexpr float kMostOfTheDevice = 0.5f;

// The first quad of the frame is flat, opaque and covers the whole target.
bool OpensWithCover(const Frame& frame) {
  if (frame.batches.empty()) return false;
  const Batch& first = frame.batches.front();
  if (first.texture != 0 || first.blend != sys::Blend::kAlpha || first.prim != sys::Prim::kQuads) {
    return false;
  }
  const sys::Vertex* v = frame.vertices.data();
  const uint32_t colour = v[0].colour;
  if (colour >> 24 != 0xFF || v[1].colour != colour || v[2].colour != colour ||
      v[3].colour != colour) {
    return false;
  }
  // Corners a b c d going round an upright rectangle.
  const bool upright = v[0].y == v[1].y && v[1].x == v[2].x && v[2].y == v[3].y && v[3].x == v[0].x;
  const sys::FrameTarget& t = frame.target;
  return upright && std::min(v[0].x, v[2].x) <= 0 && std::min(v[0].y, v[2].y) <= 0 &&
         std::max(v[0].x, v[2].x) >= t.width / t.pixelsPerUnit &&
         std::max(v[0].y, v[2].y) >= t.height / t.pixelsPerUnit;
}

void Grow(sys::FrameShortcuts& area, const sys::Vertex* v, int count) {
  for (int i = 0; i < count; ++i) {
    area.changedLeft = std::min(area.changedLeft, v[i].x - kChangeMargin);
    area.changedTop = std::min(area.changedTop, v[i].y - kChangeMargin);
    area.changedRight = std::max(area.changedRight, v[i].x + kChangeMargin);
    area.changedBottom = std::max(area.changedBottom, v[i].y + kChangeMargin);
  }
}

// Where `frame` differs from `shown`, when both draw the same batches over a
// cleared target: every primitive that changed, where it was and where it
// is now. Unchanged pixels outside it meet the same primitives in the same
// order, so they come out the same.
void FindChange(const Frame& frame, const Frame& shown, sys::FrameShortcuts& shortcuts) {
  if (!shortcuts.opensWithCover || frame.target != shown.target || frame.batches != shown.batches) {
    return;
  }
  sys::FrameShortcuts area;
  area.changedLeft = area.changedTop = std::numeric_limits<float>::max();
  area.changedRight = area.changedBottom = std::numeric_limits<float>::lowest();
  const sys::Vertex* now = frame.vertices.data();
  const sys::Vertex* was = shown.vertices.data();
  for (const Batch& batch : frame.batches) {
    const int step = static_cast<int>(batch.prim);
    for (int i = 0; i + step <= batch.count; i += step) {
      if (std::memcmp(now + i, was + i, sizeof(sys::Vertex) * static_cast<size_t>(step)) == 0) {
        continue;
      }
      Grow(area, now + i, step);
      Grow(area, was + i, step);
    }
    now += batch.count;
    was += batch.count;
  }
  for (const float edge : {area.changedLeft, area.changedTop, area.changedRight, area.changedBottom}) {
    if (!std::isfinite(edge)) return;
  }
  const float width = std::min(area.changedRight, static_cast<float>(frame.target.deviceWidth)) -
                      std::max(area.changedLeft, 0.0f);
  const float height = std::min(area.changedBottom, static_cast<float>(frame.target.deviceHeight)) -
                       std::max(area.changedTop, 0.0f);
  const float device = static_cast<float>(frame.target.deviceWidth) * frame.target.deviceHeight;
  if (width > 0 && height > 0 && width * height > kMostOfTheDevice * device) return;
  area.opensWithCover = true;
  area.onlyChanged = true;
  shortcuts = area;
}

void Submit(sys::Host& host, const Frame& frame, const sys::FrameShortcuts& shortcuts) {
  host.BeginFrame(frame.target, shortcuts);
  const sys::Vertex* next = frame.vertices.data();
  for (const Batch& batch : frame.batches) {
    host.DrawBatch(batch.texture, batch.blend, batch.prim, next, batch.count);
    next += batch.count;
  }
  host.EndFrame();
}

sys::Vertex Point(float x, float y) {
  sys::Vertex v = g_state.matrix.Apply(x, y);
  v.colour = g_state.colour;
  return v;
}

// A convex polygon as a fan from its first point, two fan triangles to a
// quad (0 i i+1 i+2); an odd last triangle repeats its end point.
void Fan(const sys::Vertex* points, int count) {
  if (count < 3) return;
  std::vector<sys::Vertex>& out = BatchFor(0, sys::Prim::kQuads);
  for (int i = 1; i + 1 < count; i += 2) {
    const int last = std::min(i + 2, count - 1);
    out.insert(out.end(), {points[0], points[i], points[i + 1], points[last]});
  }
}

// Segments for an ellipse of the given device-pixel radii: smooth at any size.
int OvalSegments(float rx, float ry) {
  const float r = std::max(std::fabs(rx), std::fabs(ry));
  return std::clamp(static_cast<int>(r * 0.75f) + 8, 8, 256);
}

}  // namespace

std::shared_ptr<c_Image> bb_graphics_LoadImage2(const String& path, int frameWidth,
                                               int frameHeight, int frameCount, int flags) {
  const std::string file = sys::DataPath(path.ToUtf8());
  // The renderer keeps its own copy; the decoded pixels go once it has it.
  std::optional<sys::SheetBands> sheet = sys::cache::TakePremultipliedPng(file);
  if (!sheet) {
    sys::WarnUnusableDataFile(file);
    return nullptr;
  }
  std::shared_ptr<c_Image> image =
      sys::gfx::ImageFromSheet(std::move(*sheet), frameWidth, frameHeight, frameCount, flags);
  // The sheet's megabytes are free now, but glibc keeps freed blocks in its
  // heap; without a trim the process would hold its loading peak for good.
  malloc_trim(0);
  return image;
}

void bb_graphics_SetColor(float red, float green, float blue) {
  g_state.red = red;
  g_state.green = green;
  g_state.blue = blue;
  UpdateColour();
}

void bb_graphics_SetAlpha(float alpha) {
  g_state.alpha = alpha;
  UpdateColour();
}

void bb_graphics_SetBlend(int blend) {
  g_state.blend = blend == 1 ? sys::Blend::kAdditive : sys::Blend::kAlpha;
}

void bb_graphics_SetVirtualScale(float devicePixelsPerVirtualPixel) {
  g_virtualScale = devicePixelsPerVirtualPixel;
}

void bb_graphics_SetMatrix(float ix, float iy, float jx, float jy, float tx, float ty) {
  g_state.matrix = {ix, iy, jx, jy, tx, ty};
}

void bb_graphics_Transform(float ix, float iy, float jx, float jy, float tx, float ty) {
  const Matrix m = g_state.matrix;
  g_state.matrix = {ix * m.ix + iy * m.jx,      ix * m.iy + iy * m.jy,
                    jx * m.ix + jy * m.jx,      jx * m.iy + jy * m.jy,
                    tx * m.ix + ty * m.jx + m.tx, tx * m.iy + ty * m.jy + m.ty};
}

void bb_graphics_DrawRect(float x, float y, float width, float height) {
  const sys::Vertex corners[4] = {Point(x, y), Point(x + width, y),
                                  Point(x + width, y + height), Point(x, y + height)};
  Fan(corners, 4);
}

void bb_graphics_DrawLine(float x1, float y1, float x2, float y2) {
  std::vector<sys::Vertex>& out = BatchFor(0, sys::Prim::kLines);
  out.push_back(Point(x1, y1));
  out.push_back(Point(x2, y2));
}

void bb_graphics_DrawOval(float x, float y, float width, float height) {
  const float rx = width * 0.5f;
  const float ry = height * 0.5f;
  const float cx = x + rx;
  const float cy = y + ry;
  const Matrix& m = g_state.matrix;
  const float scale = std::sqrt(std::fabs(m.ix * m.jy - m.iy * m.jx));
  const int segments = OvalSegments(rx * scale, ry * scale);
  std::vector<sys::Vertex> points;
  points.reserve(static_cast<size_t>(segments));
  for (int i = 0; i < segments; ++i) {
    const float t = 6.2831853f * static_cast<float>(i) / static_cast<float>(segments);
    points.push_back(Point(cx + std::cos(t) * rx, cy + std::sin(t) * ry));
  }
  Fan(points.data(), segments);
}

void bb_graphics_DrawPoly(const float* xy, int count) {
  const int n = count / 2;
  if (xy == nullptr || n < 3) return;
  std::vector<sys::Vertex> points;
  points.reserve(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) points.push_back(Point(xy[2 * i], xy[2 * i + 1]));
  Fan(points.data(), n);
}

void bb_graphics_DrawImage2(const c_Image* image, float x, float y, float rotation,
                            float scaleX, float scaleY, int frame) {
  if (image == nullptr || frame < 0 || frame >= image->Frames()) return;
  const sys::FrameRect& rect = image->frames[static_cast<size_t>(frame)];

  // Local frame -> scale -> rotate (counter-clockwise on screen) -> place.
  const float c = std::cos(rotation * kDegToRad);
  const float s = std::sin(rotation * kDegToRad);
  const Matrix& m = g_state.matrix;
  const float lix = c * scaleX, liy = -s * scaleX, ljx = s * scaleY, ljy = c * scaleY;
  const Matrix local{lix * m.ix + liy * m.jx, lix * m.iy + liy * m.jy,
                     ljx * m.ix + ljy * m.jx, ljx * m.iy + ljy * m.jy,
                     x * m.ix + y * m.jx + m.tx, x * m.iy + y * m.jy + m.ty};

  const float x0 = -image->handleX, y0 = -image->handleY;
  const float x1 = x0 + static_cast<float>(image->width);
  const float y1 = y0 + static_cast<float>(image->height);
  const float tw = static_cast<float>(image->textureWidth);
  const float th = static_cast<float>(image->textureHeight);
  const float u0 = static_cast<float>(rect.x) / tw, v0 = static_cast<float>(rect.y) / th;
  const float u1 = static_cast<float>(rect.x + image->width) / tw;
  const float v1 = static_cast<float>(rect.y + image->height) / th;

  auto corner = [&](float px, float py, float u, float v) {
    sys::Vertex out = local.Apply(px, py);
    out.u = u;
    out.v = v;
    out.colour = g_state.colour;
    return out;
  };
  const sys::Vertex a = corner(x0, y0, u0, v0), b = corner(x1, y0, u1, v0);
  const sys::Vertex cc = corner(x1, y1, u1, v1), d = corner(x0, y1, u0, v1);
  std::vector<sys::Vertex>& out = BatchFor(image->TextureOf(frame), sys::Prim::kQuads);
  out.insert(out.end(), {a, b, cc, d});
}

namespace sys::gfx {

namespace {

// Texture rows made and handed to the host at a time.
constexpr int kRowsPerFill = 64;
// A driver may clear a texture's whole store when it is made (llvmpipe
// does), so the sheet and the texture being made exist together in full.
// Past this size a sheet goes to pages of whole cell rows, each made once
// the sheet rows before it are let go of.
constexpr size_t kMaxPageBytes = size_t{12} << 20;

struct Pages {
  int count = 1;
  int height = 0;  // texture rows a page
  int cellRows = 0;  // a page
};

int CeilDiv(size_t a, size_t b) { return static_cast<int>((a + b - 1) / b); }

Pages PagesFor(const RimLayout& layout) {
  const int cellHeight = layout.frameHeight + 2;
  const int cellRows = layout.height / cellHeight;  // none when there are no frames
  const size_t bytes = static_cast<size_t>(layout.width) * static_cast<size_t>(layout.height) * 4;
  const int wanted = std::clamp(CeilDiv(bytes, kMaxPageBytes), 1, std::max(cellRows, 1));
  Pages pages;
  const auto rows = static_cast<size_t>(cellRows);
  pages.cellRows = CeilDiv(rows, static_cast<size_t>(wanted));
  if (pages.cellRows > 0) pages.count = CeilDiv(rows, static_cast<size_t>(pages.cellRows));
  pages.height = pages.cellRows * cellHeight;
  return pages;
}

// An empty texture filled a few rows at a time from texture row `top` of
// the layout, so that only those rows of the rimmed copy exist at once and
// the sheet's bands go as they are used up.
TextureId FillPage(const RimLayout& layout, int top, int height, SheetBands& sheet) {
  Host& host = CurrentHost();
  g_mustDraw = true;
  const TextureId texture = host.CreateTexture(layout.width, height, nullptr);
  const int end = std::min(top + height, layout.height);
  std::vector<uint8_t> rows(static_cast<size_t>(layout.width) * kRowsPerFill * 4);
  for (int first = top; first < end; first += kRowsPerFill) {
    const int count = std::min(kRowsPerFill, end - first);
    FillRimRows(layout, sheet, first, count, rows.data());
    host.FillTextureRows(texture, first - top, layout.width, count, rows.data());
    if (first + count < layout.height) {
      sheet.DropRowsAbove(FirstSheetRowFrom(layout, first + count));
    }
  }
  return texture;
}

void FillPages(RimLayout& layout, SheetBands& sheet, c_Image& image) {
  const Pages pages = PagesFor(layout);
  image.textureWidth = layout.width;
  image.textureHeight = pages.count > 1 ? pages.height : layout.height;
  for (int p = 0; p < pages.count; ++p) {
    image.pages.push_back(FillPage(layout, p * image.textureHeight, image.textureHeight, sheet));
  }
  image.texture = image.pages.front();
  image.framesPerPage = pages.cellRows * layout.columns;
  if (pages.count == 1) image.pages.clear();
  for (FrameRect& frame : layout.frames) frame.y %= image.textureHeight;
  image.frames = std::move(layout.frames);
}

}  // namespace

std::shared_ptr<c_Image> ImageFromSheet(SheetBands sheet, int frameWidth, int frameHeight,
                                        int frameCount, int flags) {
  std::vector<FrameRect> cut =
      CutFrames(sheet.width, sheet.height, frameWidth, frameHeight, frameCount);
  if (static_cast<int>(cut.size()) < frameCount) return nullptr;
  RimLayout layout = LayOutRims(sheet.width, frameWidth, frameHeight, std::move(cut));
  auto image = std::make_shared<c_Image>();
  FillPages(layout, sheet, *image);
  image->width = frameWidth;
  image->height = frameHeight;
  if (flags & kImageMidHandle) {
    image->handleX = frameWidth * 0.5f;
    image->handleY = frameHeight * 0.5f;
  }
  return image;
}

// Target pixels to a virtual pixel: the most that is no more than the
// device's, so a target is never larger than the window but for a window
// smaller than the virtual screen itself (the default one among them), which
// gets the virtual screen whole. Shown larger, the host keeps the target's
// pixels sharp; shown smaller, it weighs them, so none is lost either way.
int Multiple(float virtualScale) {
  const int whole = static_cast<int>(std::floor(virtualScale + 1e-4f));
  return std::clamp(whole, 1, kMaxMultiple);
}

FrameTarget TargetFor(int deviceWidth, int deviceHeight, float virtualScale) {
  if (deviceWidth <= 0 || deviceHeight <= 0) return {0, 0, 1, deviceWidth, deviceHeight};
  if (!(virtualScale > 0)) return {deviceWidth, deviceHeight, 1, deviceWidth, deviceHeight};
  const float perUnit = static_cast<float>(Multiple(virtualScale)) / virtualScale;
  // A hair under a whole pixel is the float scale's rounding, not a pixel more.
  const auto pixels = [perUnit](int units) {
    return std::max(1, static_cast<int>(std::ceil(static_cast<double>(units) * perUnit - 1e-3)));
  };
  return {pixels(deviceWidth), pixels(deviceHeight), perUnit, deviceWidth, deviceHeight};
}

void BeginRender() {
  g_state = State();
  g_frame.Clear();
  g_virtualScale = 0;
}

void EndRender() {
  g_frame.Close();
  Host& host = CurrentHost();
  g_frame.target = TargetFor(host.DeviceWidth(), host.DeviceHeight(), g_virtualScale);
  g_drawCallsLastFrame = static_cast<int>(g_frame.batches.size());
  const bool wanted = host.WantsNextFrame();
  if (!g_mustDraw && !wanted && g_frame == g_shown) return;
  sys::FrameShortcuts shortcuts;
  shortcuts.opensWithCover = OpensWithCover(g_frame);
  if (!g_mustDraw && !wanted) FindChange(g_frame, g_shown, shortcuts);
  Submit(host, g_frame, shortcuts);
  std::swap(g_frame, g_shown);
  g_mustDraw = false;
  ++g_framesDrawn;
}

int DrawCallsLastFrame() { return g_drawCallsLastFrame; }

int FramesDrawn() { return g_framesDrawn; }

void Reset() {
  g_state = State();
  g_frame = Frame();
  g_shown = Frame();
  g_mustDraw = true;
  g_virtualScale = 0;
  g_drawCallsLastFrame = 0;
  g_framesDrawn = 0;
}

}  // namespace sys::gfx
