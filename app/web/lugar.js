// The page's address follows the place the program shows, in its fragment:
// #principal, #servicos, #ligacoes, #ajuda, #bases/DATABASE or
// #bases/DATABASE/THEME (each word percent-encoded). Moving to another screen
// is a new entry of the history, so that Back and Forward go through the
// screens visited; an address that names a place opens there, and one typed
// or reached by Back is gone to.
'use strict';

window.QuilvarLugar = (function () {
  let modulo = null;
  // The words of the place last shown, and whether the program is on its
  // way to a place the address asked for.
  let mostrado = null;
  let pedido = false;

  function palavrasDoEndereco() {
    const fragmento = location.hash.slice(1);
    if (!fragmento) return null;
    return fragmento.split('/').map((p) => {
      try {
        return decodeURIComponent(p);
      } catch (e) {
        return p;
      }
    });
  }

  const fragmento = (palavras) => '#' + palavras.map(encodeURIComponent).join('/');
  const iguais = (a, b) => a !== null && b !== null && a.join('\n') === b.join('\n');

  function vaiPara(palavras) {
    pedido = true;
    modulo.goTo(palavras);
  }

  // Follows the program `m`, just started.
  function segue(m) {
    modulo = m;
    mostrado = null;
    pedido = false;
    m.onPlace = (palavras) => {
      if (modulo !== m) return;
      const primeiro = mostrado === null;
      const anterior = mostrado;
      mostrado = palavras;
      const noEndereco = palavrasDoEndereco();
      if (primeiro && noEndereco && !iguais(noEndereco, palavras)) {
        vaiPara(noEndereco);
        return;
      }
      if (!primeiro && !pedido && anterior[0] !== palavras[0]) history.pushState(null, '', fragmento(palavras));
      else history.replaceState(null, '', fragmento(palavras));
      pedido = false;
    };
  }

  function enderecoMudou() {
    const palavras = palavrasDoEndereco() || ['principal'];
    if (modulo && modulo.goTo && mostrado !== null && !iguais(palavras, mostrado)) vaiPara(palavras);
  }
  window.addEventListener('popstate', enderecoMudou);
  window.addEventListener('hashchange', enderecoMudou);

  return {segue: segue};
})();
