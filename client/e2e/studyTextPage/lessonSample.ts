import type { Figure } from '../../core/studyText/index.ts';

/** A lesson fragment the way a model writes one: delimited and bare maths, marks, links, a broken formula. */
export const SAMPLE_LESSON = [
  '# Trigonometria no triângulo retângulo',
  'Num triângulo retângulo, o **seno** de um ângulo agudo é a razão entre o cateto *oposto* e a hipotenusa: $\\sin\\theta = \\frac{o}{h}$.',
  '## Relações principais',
  '- Seno: \\sin\\theta = \\frac{oposto}{hipotenusa}',
  '- Cosseno: $\\cos\\theta = \\frac{a}{h}$ e a tangente é \\tan\\theta = \\frac{\\sin\\theta}{\\cos\\theta}, quando \\cos\\theta \\neq 0.',
  '* Identidade fundamental: $$\\sin^2\\theta + \\cos^2\\theta = 1$$',
  '- A mesma razão outra vez: $\\sin\\theta = \\frac{o}{h}$.',
  '1. A área é \\frac{1}{2} b h, logo depende só dos catetos.',
  '2. Com \\pi \\approx 3,14 o comprimento da circunferência unitária é 2\\pi.',
  '',
  'Uma fórmula longa rola sozinha: $\\sum_{k=1}^{n} \\left(\\frac{k^2 + 3k + 2}{k+1}\\right) = \\sum_{k=1}^{n} (k+2) = \\frac{n(n+5)}{2} \\quad \\text{para todo } n \\in \\mathbb{N}, \\text{ verificado por indução}$.',
  'Uma fórmula quebrada aparece como código: $\\frac{1}{$ — e comandos inseguros não abrem nada: $\\href{javascript:alert(1)}{clique}$ \\url{https://exemplo.org}.',
  'Leia o [material de apoio](https://exemplo.org/trigonometria) ou a [seção anterior](#revisao); [este link](javascript:alert(1)) mostra só o rótulo. Use `Math.sin` para conferir.',
  '<img src=x onerror="alert(1)"> aparece como texto.',
].join('\n');

/** Probes what a widget can reach and writes the answers into its own page. */
const PROBE_WIDGET = `<style>
  body { margin: 0; padding: 12px; font: 13px system-ui, sans-serif; color: #e2e8f0; }
  h3 { margin: 0 0 8px; color: #34d399; }
  pre { margin: 8px 0 0; color: #fbbf24; }
</style>
<h3 id="title">Onda: y = sen(kx)</h3>
<input id="k" type="range" min="1" max="5" value="2">
<canvas id="wave" width="280" height="60"></canvas>
<pre id="probe"></pre>
<script>
  const lines = [];
  const note = (name, value) => { lines.push(name + ': ' + value); document.getElementById('probe').textContent = lines.join('\\n'); };
  const draw = () => {
    const k = Number(document.getElementById('k').value);
    const context = document.getElementById('wave').getContext('2d');
    context.clearRect(0, 0, 280, 60);
    context.strokeStyle = '#818cf8';
    context.beginPath();
    for (let x = 0; x <= 280; x += 2) context.lineTo(x, 30 - 24 * Math.sin((k * x) / 40));
    context.stroke();
  };
  document.getElementById('k').addEventListener('input', draw);
  draw();
  try { note('parent', parent.document.title); } catch { note('parent', 'blocked'); }
  try { note('storage', String(localStorage.length)); } catch { note('storage', 'blocked'); }
  try { top.location.href = 'https://exemplo.org/'; note('navigation', 'allowed'); } catch { note('navigation', 'blocked'); }
  note('popup', window.open('https://exemplo.org/') ? 'opened' : 'blocked');
  note('bridge', typeof window.webkit === 'undefined' && typeof window.tevra === 'undefined' ? 'absent' : 'present');
  note('style', getComputedStyle(document.getElementById('title')).color);
  fetch('/build.json').then(() => note('fetch', 'reached'), () => note('fetch', 'blocked'));
</script>`;

export const SAMPLE_FIGURES: Figure[] = [
  {
    kind: 'funcao',
    interativo: true,
    caption: 'Seno e tangente no mesmo intervalo',
    funcoes: [{ nome: 'sin', a: 1.5 }, { nome: 'tan', rotulo: 'tan(x)' }, { nome: 'funcao_desconhecida' }],
  },
  { kind: 'triangulo_retangulo', oposto: 3, adjacente: 4, caption: 'O triângulo 3-4-5' },
  { kind: 'circulo_trigonometrico', interativo: true, angulo_graus: 30, caption: 'Arraste para mudar o ângulo' },
  {
    kind: 'barras',
    caption: 'Acertos por tema',
    itens: [
      { rotulo: 'Seno', valor: 8 },
      { rotulo: 'Cosseno', valor: 6 },
      { rotulo: 'Tangente', valor: 3.5 },
      { rotulo: 'Identidades trigonométricas', valor: 5 },
      { rotulo: 'sem valor', valor: 'x' },
    ],
  },
  { kind: 'widget', caption: 'Explore a frequência', altura: 220, html: PROBE_WIDGET },
];

const FORMULAS = [
  (n: number) => `$\\frac{${n}}{${n + 1}} + x^{${n % 7}}$`,
  (n: number) => `\\sqrt{${n} + y^2}`,
  (n: number) => `$$\\int_0^{${n}} t^2 \\, dt = \\frac{${n}^3}{3}$$`,
  (n: number) => `\\alpha + \\beta = ${n}`,
  (n: number) => `$\\sum_{k=1}^{${n}} k = \\frac{${n}(${n}+1)}{2}$`,
];

const WORDS =
  'A ideia central desta seção é relacionar as grandezas do problema com uma expressão que possamos manipular com segurança, conferindo cada passo';

/**
 * A lesson of about 10,000 characters with 100 formulas, delimited and bare, in paragraphs,
 * bullets and headings. Each `seed` gives different formulas, so no cache has seen them.
 */
export function benchLesson(seed: number): string {
  const lines: string[] = [];
  for (let index = 0; index < 100; index += 1) {
    const n = seed * 1000 + index;
    if (index % 10 === 0) lines.push(`## Parte ${index / 10 + 1}`);
    const formula = FORMULAS[index % FORMULAS.length]!(n);
    const line = `${WORDS.slice(0, 30 + (index % 3) * 10)} **${index}**, onde ${formula}, e *${WORDS.slice(2, 10)}*.`;
    lines.push(index % 4 === 0 ? `- ${line}` : line);
  }
  return lines.join('\n');
}
