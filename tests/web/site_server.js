// The built site served on 127.0.0.1 by scripts/web/serve, on a free port of its own.
//
//   const site = await serveSite('build/web');   // site.url: 'http://127.0.0.1:40123/'
//   await site.stop();                            // the port answers no more
//   serveSite('build/web', {log: file})            // each request's path and status appended to file
'use strict';

const childProcess = require('child_process');
const path = require('path');

const SERVE = path.resolve(__dirname, '../../scripts/web/serve');

function serveSite(folder, options = {}) {
  const logging = options.log ? ['--log', options.log] : [];
  const server = childProcess.spawn(SERVE, ['--port', '0', ...logging, folder], {stdio: ['ignore', 'pipe', 'inherit']});
  const stopped = new Promise((resolve) => server.once('exit', resolve));
  return new Promise((resolve, reject) => {
    let said = '';
    server.stdout.on('data', (chunk) => {
      said += chunk;
      const url = /^http:\/\/127\.0\.0\.1:\d+\/$/m.exec(said);
      if (url) resolve({url: url[0], stop: () => { server.kill('SIGTERM'); return stopped; }});
    });
    stopped.then((code) => reject(new Error(`scripts/web/serve ended (${code}) before it listened`)));
  });
}

module.exports = {serveSite};
