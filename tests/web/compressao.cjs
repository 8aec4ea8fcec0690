// The browser's 'deflate-raw' for the page's modules under a Node.js that lacks it: Node 18
// (Debian 12's) has CompressionStream and DecompressionStream for 'gzip' and 'deflate' only,
// where every browser the page runs in has 'deflate-raw' too. Required before the modules,
// it leaves a Node that has the format alone; on one that lacks it, each stream of that
// format becomes a transform over node:zlib's raw deflate, which errors on damaged input as
// the browser's stream does. The other formats stay the runtime's own.
'use strict';
const zlib = require('zlib');

function temDeflateRaw(Classe) {
  try {
    new Classe('deflate-raw');
    return true;
  } catch (e) {
    return false;
  }
}

// A stream of `Classe` in which 'deflate-raw' is done by `f`, node:zlib's function over the
// whole input.
function comDeflateRaw(Classe, f) {
  return class extends Classe {
    constructor(formato) {
      if (formato !== 'deflate-raw')
        return super(formato);
      super('deflate');
      const partes = [];
      return new TransformStream({
        transform(pedaco) { partes.push(Buffer.from(pedaco)); },
        flush(controlo) { controlo.enqueue(new Uint8Array(f(Buffer.concat(partes)))); },
      });
    }
  };
}

if (typeof CompressionStream === 'function' && !temDeflateRaw(CompressionStream)) {
  globalThis.CompressionStream = comDeflateRaw(CompressionStream, zlib.deflateRawSync);
  globalThis.DecompressionStream = comDeflateRaw(DecompressionStream, zlib.inflateRawSync);
}
