// The program's standard streams, as the page or Node gives them: bytes in, bytes out.
//
// Standard output and standard error go to Module.escreve(fd, bytes) as raw bytes (an
// exception it throws is a refused write), at each write the C library makes (the program
// flushes at each line end and before each read), so that prompts show at once and
// code-page-850 bytes reach the caller unchanged.
// Standard input comes from Module.le(maximo, entrega): the caller calls entrega(bytes)
// once, now or later, with at most `maximo` bytes, with none at the end of the input, or
// with null when reading failed.
// The read waits for it under Asyncify, without blocking the page.
mergeInto(LibraryManager.library, {
  fd_write: function(fd, iov, iovcnt, pnum) {
    if (fd !== 1 && fd !== 2)
      return 8; // EBADF
    var partes = [];
    var total = 0;
    for (var i = 0; i < iovcnt; i++) {
      var base = HEAPU32[(iov + 8 * i) >> 2];
      var tamanho = HEAPU32[(iov + 8 * i + 4) >> 2];
      partes.push(HEAPU8.slice(base, base + tamanho));
      total += tamanho;
    }
    var bytes = new Uint8Array(total);
    var posicao = 0;
    for (var j = 0; j < partes.length; j++) {
      bytes.set(partes[j], posicao);
      posicao += partes[j].length;
    }
    if (total > 0) {
      try {
        Module['escreve'](fd, bytes);
      } catch (e) {
        return 29; // EIO: the program reports a refused write itself
      }
    }
    HEAPU32[pnum >> 2] = total;
    return 0;
  },

  fd_read__deps: ['$Asyncify'],
  fd_read: function(fd, iov, iovcnt, pnum) {
    if (fd !== 0)
      return 8; // EBADF
    return Asyncify.handleSleep(function(acorda) {
      var maximo = 0;
      for (var i = 0; i < iovcnt; i++)
        maximo += HEAPU32[(iov + 8 * i + 4) >> 2];
      var aEsperar = false;
      Module['le'](maximo, function(bytes) {
        // A read that waited leaves main() to return to Asyncify rather than to the
        // runtime, which would not end the program then: its status is taken from there.
        if (aEsperar && !Asyncify.asyncPromiseHandlers)
          Asyncify.whenDone().then(function(estado) {
            try {
              exit(estado, true);
            } catch (e) {
              if (!(e instanceof ExitStatus))
                throw e;
            }
          });
        if (bytes === null) {
          acorda(29); // EIO
          return;
        }
        var dados = bytes.subarray(0, maximo);
        var posicao = 0;
        for (var k = 0; k < iovcnt && posicao < dados.length; k++) {
          var base = HEAPU32[(iov + 8 * k) >> 2];
          var tamanho = HEAPU32[(iov + 8 * k + 4) >> 2];
          var parte = dados.subarray(posicao, posicao + tamanho);
          HEAPU8.set(parte, base);
          posicao += parte.length;
        }
        HEAPU32[pnum >> 2] = posicao;
        acorda(0);
      });
      aEsperar = true;
    });
  },

  // Standard input is a terminal or a pipe: it cannot be positioned.
  fd_seek: function(fd, offset_low, offset_high, whence, newOffset) {
    return 70; // ESPIPE
  },

  fd_close: function(fd) {
    return 0;
  },
});
