// The player's files as the browser kept them, against what the desktop game wrote for the
// same drill: every field alike but the wall-clock time a drill finished and the milliseconds
// a question took, which are checked for sense instead.
'use strict';

const HISTORY = {file: 'history.csv', timed: []};
const FACTS = {file: 'facts.csv', timed: ['shown_ms', 'typed_ms']};
const MOST_SHOWN_MS = 61000;  // the minute and the frame that ended it

function rowsOf(text) {
  const lines = text.split('\n');
  if (lines.pop() !== '') return {header: lines[0], rows: [], torn: true};
  const header = lines.shift();
  const names = header.split(',');
  return {header, rows: lines.map((line) => Object.fromEntries(line.split(',').map((value, i) => [names[i], value])))};
}

// Why the times of one kept file make no sense; nothing when they do.
function timeProblems(name, rows, started, ended) {
  const problems = [];
  rows.forEach((row, i) => {
    const finished = Date.parse(row.finished_at);
    if (!(finished >= started.getTime() - 1000 && finished <= ended.getTime() + 1000))
      problems.push(`${name} row ${i + 1}: finished_at ${row.finished_at} is not during the test`);
    if (row.finished_at !== rows[0].finished_at) problems.push(`${name} row ${i + 1}: another drill's finished_at`);
    if ('shown_ms' in row) {
      const [shown, typed] = [Number(row.shown_ms), Number(row.typed_ms)];
      if (!(shown >= 0 && shown <= MOST_SHOWN_MS)) problems.push(`${name} row ${i + 1}: shown_ms ${row.shown_ms}`);
      if (!(typed >= 0 && typed <= shown)) problems.push(`${name} row ${i + 1}: typed_ms ${row.typed_ms} beyond shown_ms`);
    }
  });
  return problems;
}

// The differences between one file as kept and as the desktop wrote it.
function csvProblems(kind, kept, written, started, ended) {
  if (kept === undefined) return [`no ${kind.file} in the storage`];
  const [ours, theirs] = [rowsOf(kept), rowsOf(written)];
  if (ours.torn) return [`${kind.file} ends in a torn line`];
  if (ours.header !== theirs.header) return [`${kind.file} header "${ours.header}", the desktop's "${theirs.header}"`];
  if (ours.rows.length !== theirs.rows.length) {
    return [`${kind.file} has ${ours.rows.length} rows, the desktop's ${theirs.rows.length}`];
  }
  const problems = timeProblems(kind.file, ours.rows, started, ended);
  const untimed = ours.header.split(',').filter((name) => name !== 'finished_at' && !kind.timed.includes(name));
  ours.rows.forEach((row, i) => {
    const differing = untimed.filter((name) => row[name] !== theirs.rows[i][name]);
    if (differing.length > 0) {
      problems.push(`${kind.file} row ${i + 1}: ` + differing.map((name) => `${name} ${row[name]}, the desktop's ${theirs.rows[i][name]}`).join('; '));
    }
  });
  return problems;
}

// `files` maps each kept path to its text; `reference` reads the desktop's files by name.
function compareSaves(files, folder, reference, started, ended) {
  const kept = (name) => files[`${folder}/${name}`];
  const problems = [];
  if (kept('math_kakezan.asc') !== reference.file('math_kakezan.asc'))
    problems.push(`best ${JSON.stringify(kept('math_kakezan.asc'))}, the desktop's ${JSON.stringify(reference.file('math_kakezan.asc'))}`);
  problems.push(...csvProblems(HISTORY, kept(HISTORY.file), reference.file(HISTORY.file), started, ended));
  problems.push(...csvProblems(FACTS, kept(FACTS.file), reference.file(FACTS.file), started, ended));
  if (problems.length === 0 && kept(HISTORY.file).split('\n')[1].split(',')[0] !== kept(FACTS.file).split('\n')[1].split(',')[0])
    problems.push('facts.csv and history.csv name different moments for the drill');
  return problems;
}

module.exports = {compareSaves};
