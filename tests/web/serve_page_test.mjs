// The page server gives out the site's own files only, whatever the URL says.
//   node --test tests/web/serve_page_test.mjs
import assert from 'node:assert/strict';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import test from 'node:test';
import {siteFile} from '../../tools/serve_page.mjs';

test('a URL names a file inside the site or nothing', () => {
  const top = fs.realpathSync(fs.mkdtempSync(path.join(os.tmpdir(), 'brakvold-site-')));
  const site = path.join(top, 'page');
  fs.mkdirSync(path.join(site, 'sub'), {recursive: true});
  fs.writeFileSync(path.join(site, 'index.html'), 'page');
  fs.writeFileSync(path.join(site, 'sub', 'a.js'), 'a');
  fs.writeFileSync(path.join(top, 'secret.txt'), 'not served');
  fs.symlinkSync(path.join(top, 'secret.txt'), path.join(site, 'link.txt'));
  const cases = [
    ['/', path.join(site, 'index.html')],
    ['/index.html?bot&seconds=60', path.join(site, 'index.html')],
    ['/sub/a.js', path.join(site, 'sub', 'a.js')],
    ['/../secret.txt', null],
    ['/%2e%2e/secret.txt', null],
    ['/sub/..%2f..%2fsecret.txt', null],
    ['/..%5csecret.txt', null],
    ['/link.txt', null],  // a link that leads out of the site
    ['/sub', null],       // a folder is no file
    ['/missing.js', null],
    ['/%00', null],
    ['/%E0%A4%A', null],  // not a well-formed escape
  ];
  for (const [url, expected] of cases) assert.equal(siteFile(site, url), expected, url);
  fs.rmSync(top, {recursive: true, force: true});
});
