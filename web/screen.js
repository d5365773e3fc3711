// The canvas the player sees: the picture exactly as the program made it
// (320x200, or 640x400 in text mode), scaled into the largest 4:3 box that
// fits the stage, with the mouse driver's arrow drawn over it (never into
// the picture the program reads).

// `canvas` is the visible canvas; `onFirstPicture` is called once, when a
// picture first reaches it.
export function createScreen(canvas, onFirstPicture) {
  const screenContext = canvas.getContext('2d');
  const picture = document.createElement('canvas');
  picture.width = 320;
  picture.height = 200;
  const pictureContext = picture.getContext('2d');
  const arrow = document.createElement('canvas');
  arrow.width = 16;
  arrow.height = 16;
  // The picture scaled by a whole number, before the smooth rest.
  const step = document.createElement('canvas');
  const cursor = { visible: false, x: 0, y: 0 };
  let arrowDrawn = false;
  let pictureShown = false;
  let redrawQueued = false;
  // A finger needs no arrow: on a touch screen it stays away.
  let arrowWanted = true;

  // The largest 4:3 box that fits the stage, in device pixels. The
  // picture goes into it by the largest whole multiple (sharp), and the
  // rest of the way smoothly, as a VGA monitor showed it.
  function layout() {
    const stage = canvas.parentElement;
    const ratio = window.devicePixelRatio || 1;
    const w = Math.max(stage.clientWidth, 320);
    const h = Math.max(stage.clientHeight, 240);
    const boxW = Math.floor(Math.min(w, h * 4 / 3));
    const boxH = Math.floor(boxW * 3 / 4);
    canvas.style.width = boxW + 'px';
    canvas.style.height = boxH + 'px';
    canvas.width = Math.round(boxW * ratio);
    canvas.height = Math.round(boxH * ratio);
    queueRedraw();
  }

  function queueRedraw() {
    if (redrawQueued) return;
    redrawQueued = true;
    requestAnimationFrame(redraw);
  }

  // At most once a display refresh.
  function redraw() {
    redrawQueued = false;
    const sw = picture.width;
    const sh = picture.height;
    const whole = Math.max(1, Math.min(Math.floor(canvas.width / sw),
                                       Math.floor(canvas.height / sh)));
    if (step.width !== sw * whole || step.height !== sh * whole) {
      step.width = sw * whole;
      step.height = sh * whole;
    }
    const stepContext = step.getContext('2d');
    stepContext.imageSmoothingEnabled = false;
    stepContext.drawImage(picture, 0, 0, step.width, step.height);
    if (cursor.visible && sw === 320 && arrowWanted) {
      stepContext.drawImage(arrow, cursor.x * whole, cursor.y * whole,
                            16 * whole, 16 * whole);
    }
    screenContext.imageSmoothingEnabled = true;
    // Bilinear: the rest of the way is at most a few tenths of the whole
    // multiple, where a finer filter looks the same but, drawn without a
    // GPU, holds the page's thread some 20 ms a picture, long enough for
    // the sound's queue to run dry.
    screenContext.imageSmoothingQuality = 'low';
    screenContext.drawImage(step, 0, 0, canvas.width, canvas.height);
    if (pictureShown && onFirstPicture) {
      onFirstPicture(performance.now());
      onFirstPicture = null;
    }
  }

  // `rgba` is a view of the program's memory: it is read at once and
  // not kept.
  function showPicture(rgba, width, height) {
    if (picture.width !== width || picture.height !== height) {
      picture.width = width;
      picture.height = height;
    }
    const pixels = new Uint8ClampedArray(rgba.buffer, rgba.byteOffset,
                                         width * height * 4);
    pictureContext.putImageData(new ImageData(pixels, width, height), 0, 0);
    pictureShown = true;
    queueRedraw();
  }

  // The arrow with its tip at pixel (x, y) of the 320x200 picture.
  function showCursor(visible, x, y, arrowRgba) {
    if (!arrowDrawn) {
      const pixels = new Uint8ClampedArray(arrowRgba.buffer,
                                           arrowRgba.byteOffset, 16 * 16 * 4);
      arrow.getContext('2d').putImageData(new ImageData(pixels, 16, 16), 0, 0);
      arrowDrawn = true;
    }
    cursor.visible = visible;
    cursor.x = x;
    cursor.y = y;
    queueRedraw();
  }

  // The picture's RGBA pixels as last drawn (without the arrow).
  function readPicture() {
    return Array.from(pictureContext.getImageData(
        0, 0, picture.width, picture.height).data);
  }

  // The stage changes size with the window, with fullscreen, and when
  // the status line or the name field comes or goes beside it.
  new ResizeObserver(layout).observe(canvas.parentElement);
  document.addEventListener('fullscreenchange', layout);
  layout();
  function setArrowWanted(wanted) {
    if (wanted === arrowWanted) return;
    arrowWanted = wanted;
    queueRedraw();
  }

  return { showPicture, showCursor, readPicture, setArrowWanted };
}
