// The Node tests' cases: each named, run in turn (a case that gives a promise is waited
// for by whoever awaits it), its failure reported with its stack and counted; at the end
// the run fails when any case did.
'use strict';

function casos() {
  let falhas = 0;
  const passou = (nome) => console.log(`ok: ${nome}`);
  const falhou = (nome, erro) => {
    falhas++;
    console.error(`FAIL: ${nome}\n${erro && erro.stack ? erro.stack : erro}`);
  };
  return {
    caso(nome, f) {
      let feito;
      try {
        feito = f();
      } catch (erro) {
        falhou(nome, erro);
        return undefined;
      }
      if (feito && typeof feito.then === 'function')
        return feito.then(() => passou(nome), (erro) => falhou(nome, erro));
      passou(nome);
      return undefined;
    },
    // Ends the run: with status 1 when a case failed, else `mensagem` on standard output.
    fim(mensagem) {
      if (falhas > 0) {
        console.error(`${falhas} failed`);
        process.exit(1);
      }
      console.log(mensagem);
    },
  };
}

module.exports = {casos};
