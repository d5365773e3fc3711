// node make_pixel_font.mjs FONT.psf.gz OUT.ttf
//
// Writes the game's text-screen font (a PC console font, PSF version 1,
// 8 pixels wide) as a TrueType font for the page around the picture:
// each lit pixel a square, so that at 16 CSS pixels a line (or any whole
// multiple) every letter is the one the game's text screen shows. Only
// the printable characters of Latin-1 are kept.
import { readFileSync, writeFileSync } from 'node:fs';
import { gunzipSync } from 'node:zlib';

const [fontPath, outPath] = process.argv.slice(2);
if (!fontPath || !outPath) {
  console.error('usage: node make_pixel_font.mjs FONT.psf.gz OUT.ttf');
  process.exit(2);
}

// ---- the console font ------------------------------------------------------

// { rows, glyphs: [Uint8Array(rows)], unicode: Map(codepoint -> glyph) }
function readPsf1(bytes) {
  if (bytes[0] !== 0x36 || bytes[1] !== 0x04) throw new Error(`${fontPath}: not a PSF1 font`);
  const mode = bytes[2];
  const rows = bytes[3];
  const count = mode & 0x01 ? 512 : 256;
  const glyphs = [];
  for (let g = 0; g < count; ++g) glyphs.push(bytes.subarray(4 + g * rows, 4 + (g + 1) * rows));
  const unicode = new Map();
  if (mode & 0x02) {
    let at = 4 + count * rows;
    for (let g = 0; g < count; ++g) {
      let inSequence = false;
      for (;;) {
        const u = bytes[at] | (bytes[at + 1] << 8);
        at += 2;
        if (u === 0xFFFF) break;
        if (u === 0xFFFE) inSequence = true;
        if (!inSequence && !unicode.has(u)) unicode.set(u, g);
      }
    }
  } else {
    for (let u = 0; u < 256; ++u) unicode.set(u, u);
  }
  return { rows, glyphs, unicode };
}

const psf = readPsf1(gunzipSync(readFileSync(fontPath)));
const COLUMNS = 8;
const UNIT = 64;                    // font units a pixel
const EM = psf.rows * UNIT;         // a line is the em
const BASELINE = Math.round(psf.rows * 0.75);  // rows above the baseline
const ASCENT = BASELINE * UNIT;
const DESCENT = EM - ASCENT;
const ADVANCE = COLUMNS * UNIT;

// The pixels of a glyph as rectangles: runs of each row, a run carried
// down while the rows below repeat it exactly.
function rectangles(rows) {
  const runs = [];
  rows.forEach((bits, y) => {
    for (let x = 0; x < COLUMNS;) {
      if (!(bits & (0x80 >> x))) { ++x; continue; }
      const start = x;
      while (x < COLUMNS && (bits & (0x80 >> x))) ++x;
      runs.push({ x0: start, x1: x, y0: y, y1: y + 1 });
    }
  });
  const merged = [];
  for (const run of runs) {
    const above = merged.find((r) => r.x0 === run.x0 && r.x1 === run.x1 && r.y1 === run.y0);
    if (above) above.y1 = run.y1; else merged.push({ ...run });
  }
  return merged;
}

// The characters kept, in code order, with their glyphs.
const chars = [];
for (let u = 0x20; u <= 0xFF; ++u) {
  if (u > 0x7E && u < 0xA0) continue;
  if (psf.unicode.has(u)) chars.push({ u, rects: rectangles(psf.glyphs[psf.unicode.get(u)]) });
}

// ---- TrueType tables ---------------------------------------------------------

class Out {
  constructor() { this.bytes = []; }
  u8(v) { this.bytes.push(v & 0xFF); return this; }
  u16(v) { return this.u8(v >> 8).u8(v); }
  i16(v) { return this.u16(v < 0 ? v + 0x10000 : v); }
  u32(v) { return this.u16(Math.floor(v / 0x10000)).u16(v & 0xFFFF); }
  zeros(n) { for (let i = 0; i < n; ++i) this.u8(0); return this; }
  get length() { return this.bytes.length; }
  buffer() { return Buffer.from(this.bytes); }
}

// Glyph 0 is .notdef (an empty box would do; nothing here), then one a
// character.
const glyf = new Out();
const loca = [0];
let maxPoints = 0;
let maxContours = 0;
let xMin = 0, yMin = 0, xMax = 0, yMax = 0;
loca.push(0);  // .notdef: no outline
for (const { rects } of chars) {
  if (rects.length > 0) {
    // Clockwise squares, y up: TrueType fills the inside of each.
    const points = [];
    for (const r of rects) {
      const left = r.x0 * UNIT, right = r.x1 * UNIT;
      const top = ASCENT - r.y0 * UNIT, bottom = ASCENT - r.y1 * UNIT;
      points.push([left, bottom], [left, top], [right, top], [right, bottom]);
    }
    const xs = points.map((p) => p[0]);
    const ys = points.map((p) => p[1]);
    const box = [Math.min(...xs), Math.min(...ys), Math.max(...xs), Math.max(...ys)];
    xMin = Math.min(xMin, box[0]); yMin = Math.min(yMin, box[1]);
    xMax = Math.max(xMax, box[2]); yMax = Math.max(yMax, box[3]);
    glyf.i16(rects.length).i16(box[0]).i16(box[1]).i16(box[2]).i16(box[3]);
    rects.forEach((_, i) => glyf.u16(i * 4 + 3));
    glyf.u16(0);                           // no instructions
    points.forEach(() => glyf.u8(0x01));   // every point on the curve
    let last = 0;
    for (const x of xs) { glyf.i16(x - last); last = x; }
    last = 0;
    for (const y of ys) { glyf.i16(y - last); last = y; }
    while (glyf.length % 4) glyf.u8(0);
    maxPoints = Math.max(maxPoints, points.length);
    maxContours = Math.max(maxContours, rects.length);
  }
  loca.push(glyf.length);
}
const numGlyphs = chars.length + 1;

const locaTable = new Out();
for (const offset of loca) locaTable.u32(offset);

const head = new Out();
head.u32(0x00010000).u32(0x00010000).u32(0)  // version, revision, checksum adjustment
    .u32(0x5F0F3CF5).u16(0x000B).u16(EM)     // magic; baseline at 0, whole pixels
    .zeros(16)                               // created, modified
    .i16(xMin).i16(yMin).i16(xMax).i16(yMax)
    .u16(0).u16(psf.rows).i16(2).i16(1).i16(0);  // style, smallest size, direction, long loca

const hhea = new Out();
hhea.u32(0x00010000).i16(ASCENT).i16(-DESCENT).i16(0).u16(ADVANCE)
    .i16(0).i16(0).i16(xMax).i16(1).i16(0).i16(0).zeros(8).i16(0).u16(numGlyphs);

const maxp = new Out();
maxp.u32(0x00010000).u16(numGlyphs).u16(maxPoints).u16(maxContours).u16(0).u16(0)
    .u16(2).zeros(16);

const hmtx = new Out();
hmtx.u16(ADVANCE).i16(0);
for (const { rects } of chars) hmtx.u16(ADVANCE).i16(rects.length ? Math.min(...rects.map((r) => r.x0)) * UNIT : 0);

// cmap: format 4, one segment a run of consecutive characters.
const segments = [];
chars.forEach(({ u }, i) => {
  const glyph = i + 1;
  const last = segments.at(-1);
  if (last && u === last.end + 1 && glyph - u === last.delta) last.end = u;
  else segments.push({ start: u, end: u, delta: glyph - u });
});
segments.push({ start: 0xFFFF, end: 0xFFFF, delta: 1 });
const segX2 = segments.length * 2;
const searchRange = 2 * 2 ** Math.floor(Math.log2(segments.length));
const subtable = new Out();
subtable.u16(4).u16(16 + segments.length * 8).u16(0).u16(segX2).u16(searchRange)
    .u16(Math.log2(searchRange / 2)).u16(segX2 - searchRange);
segments.forEach((s) => subtable.u16(s.end));
subtable.u16(0);
segments.forEach((s) => subtable.u16(s.start));
segments.forEach((s) => subtable.i16(((s.delta + 0x8000) & 0xFFFF) - 0x8000));
segments.forEach(() => subtable.u16(0));
const cmap = new Out();
cmap.u16(0).u16(1).u16(3).u16(1).u32(12);
cmap.bytes.push(...subtable.bytes);

const NAMES = ['Copyright (c) the Glinter developers', 'Glinter VGA', 'Regular',
               'Glinter VGA Regular', 'Glinter VGA Regular', 'Version 1.0', 'GlinterVGA-Regular'];
const name = new Out();
const strings = NAMES.map((s) => Buffer.from(s, 'utf16le').swap16());
name.u16(0).u16(NAMES.length).u16(6 + NAMES.length * 12);
let stringAt = 0;
strings.forEach((s, id) => {
  name.u16(3).u16(1).u16(0x409).u16(id).u16(s.length).u16(stringAt);
  stringAt += s.length;
});
for (const s of strings) name.bytes.push(...s);

const os2 = new Out();
os2.u16(3).i16(ADVANCE).u16(400).u16(5).u16(0)        // version, avg width, weight, width, type
    .i16(UNIT * 4).i16(UNIT * 4).i16(0).i16(UNIT * 2)  // subscript
    .i16(UNIT * 4).i16(UNIT * 4).i16(0).i16(UNIT * 6)  // superscript
    .i16(UNIT).i16(UNIT * 6).i16(0)                    // strikeout, family class
    .u8(2).u8(0).u8(6).u8(9).zeros(6)                  // PANOSE: a monospaced text face
    .u32(0x00000003).zeros(12)                         // Basic Latin, Latin-1
    .u8(0x47).u8(0x4C).u8(0x4E).u8(0x54)               // vendor "GLNT"
    .u16(0x0040).u16(chars[0].u).u16(chars.at(-1).u)   // regular
    .i16(ASCENT).i16(-DESCENT).i16(0).u16(ASCENT).u16(DESCENT)
    .u32(0x00000001).u32(0)                            // Latin-1 code page
    .i16(BASELINE / 2 * UNIT).i16(BASELINE * UNIT * 0.75).u16(0).u16(0x20).u16(0);

const post = new Out();
post.u32(0x00030000).u32(0).i16(-UNIT).i16(UNIT).u32(1).zeros(16);

// ---- the file ------------------------------------------------------------------

const tables = { 'OS/2': os2, cmap, glyf, head, hhea, hmtx, loca: locaTable, maxp, name, post };
const tags = Object.keys(tables).sort();
const checksum = (buffer) => {
  let sum = 0;
  const padded = Buffer.concat([buffer, Buffer.alloc((4 - buffer.length % 4) % 4)]);
  for (let i = 0; i < padded.length; i += 4) sum = (sum + padded.readUInt32BE(i)) >>> 0;
  return sum;
};
const file = new Out();
const entrySelector = Math.floor(Math.log2(tags.length));
file.u32(0x00010000).u16(tags.length).u16(16 * 2 ** entrySelector).u16(entrySelector)
    .u16(tags.length * 16 - 16 * 2 ** entrySelector);
let offset = 12 + tags.length * 16;
const bodies = [];
for (const tag of tags) {
  const body = tables[tag].buffer();
  for (const ch of tag) file.u8(ch.charCodeAt(0));
  file.u32(checksum(body)).u32(offset).u32(body.length);
  bodies.push(Buffer.concat([body, Buffer.alloc((4 - body.length % 4) % 4)]));
  offset += bodies.at(-1).length;
}
const font = Buffer.concat([file.buffer(), ...bodies]);
// head's checksum adjustment makes the whole file sum to a fixed number.
const headAt = font.indexOf(Buffer.from('head')) ;
const headOffset = font.readUInt32BE(headAt + 8);
font.writeUInt32BE((0xB1B0AFBA - checksum(font)) >>> 0, headOffset + 8);
writeFileSync(outPath, font);
