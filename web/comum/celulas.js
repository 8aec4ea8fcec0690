// A cell of a pasted table or an opened file, as both views read it.
'use strict';

// White space at either end of a cell, the no-break spaces of a web page's cells included.
const apara = (t) => t.replace(/^[\s\u00A0\u202F]+|[\s\u00A0\u202F]+$/g, '');

module.exports = {apara};
