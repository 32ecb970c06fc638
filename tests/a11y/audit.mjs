// Lighthouse's accessibility category and axe-core against the page, on the title screen and
// during a game between two players played by keys, in the Chromium the caller runs.
// Usage: node audit.mjs URL CHROMIUM_PORT
// Prints each step's score and findings; exits 1 when Lighthouse scores below 100 or axe finds a
// violation at any step.
import {readFileSync} from 'node:fs';
import {createRequire} from 'node:module';

import {startFlow} from 'lighthouse';
import puppeteer from 'puppeteer-core';

const [url, port] = process.argv.slice(2);
const axeSource = readFileSync(createRequire(import.meta.url).resolve('axe-core/axe.min.js'), 'utf8');
const browser = await puppeteer.connect({browserURL: `http://127.0.0.1:${port}`, defaultViewport: null});
const page = await browser.newPage();
await page.setViewport({width: 800, height: 600});
const flow = await startFlow(page, {config: {extends: 'lighthouse:default', settings: {onlyCategories: ['accessibility']}}});
const failures = [];

async function axe(where) {
  await page.evaluate(axeSource);
  const result = await page.evaluate(() => window.axe.run(document));
  console.log(`audit: ${where}: axe ${result.testEngine.version}: ${result.violations.length} violations, ` +
              `${result.passes.length} rules passed`);
  for (const v of result.violations) {
    failures.push(`${where}: axe ${v.id}: ${v.help} (${v.nodes.map(n => n.target.join(' ')).join(', ')})`);
    console.log(`audit: ${failures.at(-1)}`);
  }
}

// Waits until the page's live region's last line says the words: the game has taken the key.
async function said(words) {
  await page.waitForFunction(w => document.querySelector('#speech p:last-child')?.textContent.includes(w),
                             {timeout: 60000}, words);
}

await flow.navigate(url, {name: 'the title screen'});
await page.waitForFunction(() => typeof Module == 'object' && Module.calledRun === true && document.title == '五子棋',
                           {timeout: 60000});
await axe('the title screen');
await page.keyboard.press('Tab');
await said('人人对战。');
await page.keyboard.press('Enter');
await page.waitForFunction(() => document.title == '五子棋 · 人人对战', {timeout: 60000});
await page.keyboard.press('Enter');
await said('黑棋 h8');
await page.keyboard.press('ArrowRight');
await said('i8 空');
await page.keyboard.press('Enter');
await said('白棋 i8');
await flow.snapshot({name: 'a game'});
await axe('a game');

const result = await flow.createFlowResult();
for (const step of result.steps) {
  const category = step.lhr.categories.accessibility;
  if (!category)
    continue;
  const failed = category.auditRefs.map(ref => step.lhr.audits[ref.id])
                     .filter(a => a.score !== null && a.score < 1 && a.scoreDisplayMode != 'informative');
  const score = category.score === null ? 'none' : Math.round(category.score * 100);
  console.log(`audit: ${step.name}: Lighthouse ${step.lhr.lighthouseVersion} accessibility ${score}, ` +
              `${failed.length} audits failed`);
  for (const a of failed)
    failures.push(`${step.name}: Lighthouse ${a.id}: ${a.title}`);
  if (category.score !== 1)
    failures.push(`${step.name}: Lighthouse accessibility ${score}`);
}
await page.close();
browser.disconnect();
for (const f of failures)
  console.error(`audit: FAILED: ${f}`);
process.exit(failures.length ? 1 : 0);
