/** The calculator's own texts, errors of the expression reader included. */
export const CalculatorTexts = {
  title: 'Calculadora científica',
  expression: 'Expressão',
  placeholder: '0',
  unitSwitch: 'Unidade dos ângulos',
  degrees: 'Graus',
  radians: 'Rad',
  footDegrees: 'Ângulos em graus',
  footRadians: 'Ângulos em radianos',
  footLogs: ' · log base 10 · ln natural',
  footAns: (ans: string) => `Ans = ${ans}`,
  failed: 'Expressão inválida ou resultado indefinido',

  invalidCharacter: (character: string) => `caractere inválido: ${character}`,
  invalidExpression: 'expressão inválida',
  unknownName: (name: string) => `desconhecido: ${name}`,
  unmatchedParenthesis: 'parêntese sem par',
  functionWithoutArgument: 'função sem argumento',
  incompleteExpression: 'expressão incompleta',
} as const;
