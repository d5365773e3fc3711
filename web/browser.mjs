// Debian's Chromium, headless, driven by playwright-core. Never a browser
// build of Playwright's own: the executable is the system's.
import { chromium } from 'playwright-core';

export const CHROMIUM = process.env.GLINTER_CHROMIUM || '/usr/bin/chromium';

// Flags for a quiet headless run as root on a machine without a GPU and
// without any network but this machine's.
const ARGS = [
  '--no-sandbox',
  '--disable-gpu',
  '--disable-quic',
  '--no-first-run',
  '--disable-background-networking',
  '--disable-component-update',
  '--disable-sync',
  '--autoplay-policy=no-user-gesture-required',
];

// Playwright gives each launch a fresh, temporary user data folder.
export function launchChromium() {
  return chromium.launch({ executablePath: CHROMIUM, headless: true, args: ARGS });
}
