// Replays a script in the page: opens `${baseUrl}index.html?replay=...`
// in `page` and resolves to the program's result, { status, trace, stdout,
// stderr } (trace null when the script was refused).
export async function replayInPage(page, baseUrl, scriptUrl, name) {
  const query = new URLSearchParams({ replay: scriptUrl, name });
  await page.goto(`${baseUrl}index.html?${query}`);
  await page.waitForFunction(() => window.glinter && window.glinter.result,
                             null, { timeout: 600000, polling: 50 });
  return page.evaluate(() => window.glinter.result);
}
