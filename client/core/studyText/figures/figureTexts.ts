/** The words figures show and the names they give assistive technology. */
export const FIGURE_TEXTS = {
  interactiveHeading: 'Exploração interativa',
  plotName: 'gráfico',
  triangleName: 'triângulo retângulo',
  circleName: 'círculo trigonométrico',
  barsName: 'gráfico de barras',
  widgetName: 'exploração interativa',
  sliderNote: 'a estica/encolhe na vertical · b comprime/estica na horizontal',
  dragHint: 'arraste o ponto',
  angleSliderName: 'ângulo',
  adjacent: 'adjacente',
  opposite: 'oposto',
  hypotenuse: 'hip',
  sine: 'sen',
  cosine: 'cos',
  sliderName: (parameter: string, curve: string) => `${parameter} de ${curve}`,
} as const;
