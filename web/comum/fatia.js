// How long the page runs a long piece of work (the program on input already typed, an
// election's calculation) before it lets the browser draw, scroll and take keys, in
// milliseconds: short enough that the page keeps answering, long enough that the work is
// not spread over many more turns than it needs.
'use strict';

const duracaoDaFatia = 30;

module.exports = {duracaoDaFatia};
